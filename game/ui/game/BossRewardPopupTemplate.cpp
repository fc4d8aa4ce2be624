#include <string>

#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/BossRewardPopup.h"

namespace game {
namespace {

using engine::GameObject;

/// A reward picture with its amount under it.
engine::Image* Reward(GameObject* window, const std::string& name, float x, const std::string& sprite,
                      engine::Color color, const std::string& amount) {
    engine::Image* picture = ui::Picture(name, window, {x, 60}, {170, 170}, sprite, color);
    ui::Label(name + "Amount", window, {x, -70}, {260, 70}, amount, 48);
    return picture;
}

}  // namespace

GameObject* BossRewardPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<BossRewardPopup>("BossRewardPopup", {920, 1180});
    GameObject* window = popup->window.Get();
    // The rays circle the middle reward, clear of the title above and the amounts below.
    popup->imgTitle =
        ui::Picture("ImgTitle", window, {0, 85}, {240, 240}, "rays_ring", {1, 0.8f, 0.2f, 0.35f});
    ui::Label("Title", window, {0, 420}, {860, 120}, "STAGE CLEARED", 80, ui::kGold);
    ui::Label("Subtitle", window, {0, 300}, {860, 70}, "The boss is down. Your reward:", 44);
    // The pictures are the items' icons, set as the popup opens.
    popup->imgHeal = Reward(window, "ImgHeal", -270, "", ui::kText, "Heal +1");
    popup->imgGun = Reward(window, "ImgGun", 0, "", ui::kText, "Gun +1");
    popup->imgMoney = Reward(window, "ImgMoney", 270, "", ui::kText, "+1,000");
    // Two lines: the offer must be read whole before the player chooses.
    ui::Label("VideoOffer", window, {0, -172}, {860, 100},
              "Watch a video for 2 heals, 2 guns\nand 3,000 more", 36, {1, 1, 1, 0.8f});
    popup->btnVideo =
        ui::Button("BtnVideo", window, {0, -310}, {640, 160}, "\u25B6  CLAIM X3", ui::kVideo, 64);
    popup->btnNoThanks = ui::NoThanksButton(window, {0, -480});
    return &popup->gameObject();
}

}  // namespace game
