// The icons gallery: every icon of the interface, named, at 128 px on the interface's dark blue and at
// 64 px on a light floor's colour, in the order the icon set holds them. For whoever draws an icon: see
// them all at once, at the size a button shows them.
//
//   icons_gallery [--frames N] [--screenshot FILE]
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/content/GunsData.h"
#include "game/content/StageList.h"
#include "game/content/StageThemes.h"
#include "game/visuals/IconLooks.h"

namespace {

// Together with the cell width this fixes the window's width: 10 columns of 192 make 1920. The row
// count is what grows with the set.
constexpr int kColumns = 10;
// Holds the 128 px icon, the light square to its right and the name below them. The square ends at
// 120 + 72 = 192, exactly the cell's width, and the name ends at 150 + 50 = 200, which leaves 12
// before the next row.
constexpr engine::Vec2 kCell{192, 212};
constexpr float kScreenWidth = kColumns * kCell.x;

// Lets the layout count from the parent's top left corner with y growing downwards. Anchors and
// pivot sit at that corner and y is negated on the way in, so an `at` of {200, 10} is stored as
// {200, -10}.
template <typename T>
T* Add(const std::string& name, engine::RectTransform* parent, engine::Vec2 at, engine::Vec2 size) {
    auto* rect = engine::RectTransform::Create(name, &parent->transform());
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition({at.x, -at.y});
    return rect->gameObject().AddComponent<T>();
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    std::string screenshot;
    // Options are read as pairs of flag and value. A flag with nothing after it is ignored, and an
    // unknown flag is skipped along with the word that follows it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--frames")
            frames = std::atol(argv[i + 1]);
        else if (arg == "--screenshot")
            screenshot = argv[i + 1];
    }
    std::string error;
    // All five files are loaded before the check, so one message can report several bad files at
    // once.
    auto catalogue = game::Catalogue::Load(GAME_DATA_DIR "/catalogue.json");
    auto guns = game::GunsData::Load(GAME_DATA_DIR "/guns.json");
    auto stages = game::StageList::Load(GAME_DATA_DIR "/stages.json");
    auto kinds = game::EnemyKinds::Load(GAME_DATA_DIR "/enemies.json");
    auto themes = game::StageThemes::Load(GAME_DATA_DIR "/themes.json");
    if (!catalogue || !guns || !stages || !kinds || !themes) {
        std::cerr << "icons_gallery: " << catalogue.Error() << guns.Error() << stages.Error() << kinds.Error()
                  << themes.Error() << "\n";
        return 1;
    }

    // The set is built before the window is opened because its count decides the height: 23 icons
    // give (23 + 9) / 10 = 3 rows, so 636 px.
    engine::IconSet icons = game::IconLooks::Build(*catalogue, *guns, stages->BossKinds(*kinds), *themes);
    // As many rows as the icons fill.
    const engine::Vec2 screen{kScreenWidth,
                              static_cast<float>((icons.Count() + kColumns - 1) / kColumns) * kCell.y};

    engine::Engine engine;
    auto window = engine::Window::Open(
        {.title = "icons_gallery", .width = static_cast<int>(screen.x), .height = static_cast<int>(screen.y)},
        error);
    // Having no window ends with status 3, which a caller can tell from the 1 of bad data or a
    // failed renderer.
    if (!window) {
        std::cerr << "icons_gallery: " << error << "\n";
        return 3;
    }
    engine::Renderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "icons_gallery: " << error << "\n";
        return 1;
    }

    auto* canvasRect = engine::RectTransform::Create("Canvas", nullptr);
    auto* canvas = canvasRect->gameObject().AddComponent<engine::Canvas>();
    // The reference equals the size the window is asked for, so one canvas unit is one pixel when
    // that size is granted.
    canvas->referenceResolution = screen;
    auto* backdrop = Add<engine::Image>("Backdrop", canvasRect, {0, 0}, screen);
    backdrop->color = {0.16f, 0.18f, 0.27f, 1};
    for (int i = 0; i < icons.Count(); ++i) {
        // Icon 23 falls in column 3 of row 2, so its cell starts at {576, 424}.
        const engine::Vec2 cell{static_cast<float>(i % kColumns) * kCell.x,
                                static_cast<float>(i / kColumns) * kCell.y};
        const std::string& name = icons.Name(i);
        Add<engine::Image>(name, canvasRect, cell + engine::Vec2{8, 10}, {128, 128})->sprite = name;
        // The square is 4 px larger than the small icon on each side, hence the offsets 120 and
        // 124, 56 and 60.
        auto* floor = Add<engine::Image>("Floor", canvasRect, cell + engine::Vec2{120, 56}, {72, 72});
        floor->color = {0.86f, 0.8f, 0.68f, 1};
        Add<engine::Image>(name, canvasRect, cell + engine::Vec2{124, 60}, {64, 64})->sprite = name;
        auto* label = Add<engine::Text>("Name", canvasRect, cell + engine::Vec2{0, 150}, {kCell.x, 50});
        // A disguise's name carries its colours after its kind ("Icons/Disguise/crate/9C6B3F/D9463B"):
        // they go on a line of their own, as a name without spaces cannot break.
        std::string shown = name.substr(name.find('/') + 1);
        // Each search starts one past the last slash found. The test for npos must stay in the
        // loop: npos + 1 wraps to 0 and would start the search over. A name with fewer than three
        // slashes left is shown on one line.
        size_t colours = 0;
        for (int part = 0; part < 3 && colours != std::string::npos; ++part)
            colours = shown.find('/', colours + 1);
        if (colours != std::string::npos) shown[colours] = '\n';
        label->text = shown;
        label->fontSize = 15;
        label->bestFit = true;
        label->bestFitMinSize = 9;
        label->bestFitMaxSize = 15;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->color = {0.92f, 0.93f, 0.97f, 1};
    }
    // The set is moved away here, so this has to come after the loop that reads its count and
    // names.
    renderer.SetIcons(std::move(icons));

    engine::FramePacer pacer;
    for (long frame = 1; !engine::Application::quitRequested() && (frames == 0 || frame <= frames); ++frame) {
        const float dt = pacer.BeginFrame();
        window->PollEvents();
        engine.Step(frames ? 1.0f / 60 : dt);
        // Frames count from 1, so a screenshot is written only when --frames is given too, and
        // then on the last frame, after its step and before it is presented.
        if (frame == frames && !screenshot.empty() && !renderer.SaveScreenshot(screenshot, error))
            std::cerr << "icons_gallery: " << error << "\n";
        window->Present();
        if (!window->vsync()) pacer.EndFrame();
    }
    return 0;
}
