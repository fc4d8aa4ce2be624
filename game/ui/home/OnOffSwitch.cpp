/*
 * Creates a switch face in its ON state and later repaints it: the image and the label's key
 * change together, so colour and word agree.
 */
#include "game/ui/home/OnOffSwitch.h"

#include "game/ui/framework/UiBuild.h"
#include "game/util/LocalizedText.h"

namespace game {

engine::Image* SwitchFace(const std::string& name, engine::GameObject* parent, engine::Vec2 position) {
    const SwitchLook look;
    engine::Image* face = ui::Picture(name, parent, position, {260, 120}, look.onSprite, look.onColor);
    // The face has to receive touches for the button or toggle the caller adds.
    face->raycastTarget = true;
    ui::Localize(ui::Label("Text", &face->gameObject(), {0, 0}, {240, 110}, "ON", 54, ui::kDarkText), "ON");
    return face;
}

void ShowSwitch(engine::GameObject& face, bool on, const SwitchLook& look) {
    if (auto* image = face.GetComponent<engine::Image>()) {
        image->sprite = on ? look.onSprite : look.offSprite;
        image->color = on ? look.onColor : look.offColor;
    }
    // Changes the key, not the text, so the label stays localized; `true` also finds a label that
    // is still inactive.
    if (auto* label = face.GetComponentInChildren<LocalizedText>(true)) label->SetKey(on ? "ON" : "OFF");
}

}  // namespace game
