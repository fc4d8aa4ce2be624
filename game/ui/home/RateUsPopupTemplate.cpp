#include <string>

#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/RateUsPopup.h"

namespace game {

engine::GameObject* RateUsPopup::BuildTemplate() {
    using engine::GameObject;
    auto* popup = ui::NewPopup<RateUsPopup>("RateUsPopup", {900, 820});
    GameObject* window = popup->window.Get();
    // "Thank you for rating!" is wider than "5 stars": the title shrinks to fit rather than wrap.
    popup->txtTitle =
        ui::Localize(ui::Label("TxtTitle", window, {0, 280}, {840, 110}, "", 76, ui::kGold), "RATE_TITLE");
    ui::Localize(ui::Label("Question", window, {0, 170}, {860, 70}, "", 46), "RATE_QUESTION");
    popup->enableColor = ui::kGold;
    popup->disableColor = ui::kPanelLight;
    popup->enableSprite = popup->disableSprite = "star_round";
    GameObject* row = ui::Node("Stars", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {820, 160});
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = ui::Node("Star" + std::to_string(i), row, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-320 + 160 * static_cast<float>(i), 0}, {140, 140});
        // Each star waits below its slot and springs up when the popup starts.
        GameObject* star = ui::Node("Button", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {140, 140});
        star->AddComponent<engine::Image>()->sprite = "star_round";
        popup->buttons.emplace_back(star->AddComponent<engine::Button>());
        ui::Label("Text", star, {0, 4}, {140, 140}, "\u2605", 96);
    }
    popup->btnRate =
        ui::Localize(ui::Button("BtnRate", window, {0, -250}, {460, 150}, "RATE", ui::kGold, 64), "RATE");
    return &popup->gameObject();
}

}  // namespace game
