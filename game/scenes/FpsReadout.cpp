#include "game/scenes/FpsReadout.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UiBuild.h"
#include "game/util/FpsHelper.h"

namespace game {

engine::GameObject* FpsReadout::Build() {
    engine::GameObject* root = ui::CanvasObject("FpsCanvas", nullptr, kSortingOrder);
    // Moved at once: a component asking for it would wake only when the hidden readout is first shown,
    // and by then the start-up scene, and the readout with it, would be gone.
    engine::GameObject::DontDestroyOnLoad(root);
    // In pixels, as the readout's rectangle and font size are.
    const engine::Vec2 screen = engine::Screen::size();
    root->GetComponent<engine::Canvas>()->referenceResolution = screen;
    // A fortieth of the screen's height, as tall as its font; the whole width rather than half of it, so
    // that the average stays in view where the glyphs are wider than the readout expects.
    const engine::Vec2 size{screen.x, static_cast<float>(static_cast<int>(screen.y) / 40)};
    engine::GameObject* node = ui::Node("Fps", root, {0, 1}, {0, 1}, {size.x / 2, -size.y / 2}, size);
    ui::AddLabel(node, "", static_cast<int>(size.y), engine::TextAnchor::MiddleLeft)->raycastTarget = false;
    node->AddComponent<FpsHelper>();
    root->SetActive(false);
    return root;
}

}  // namespace game
