/*
 * Lays out the reward popup and fills in the fields its behaviour relies on. The reward pictures
 * are created without a sprite, and PopupAwake gives them one when the popup opens. Amounts in the
 * texts come from the same constants that Claim and ClaimX3 pay, so changing a constant changes
 * both.
 */
#include <string>

#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/util/Extensions.h"

namespace game {
namespace {

using engine::GameObject;

// Carries the two widgets of a slot back to BuildTemplate; it holds plain pointers and owns
// neither.
struct Reward {
    engine::Image* picture;  ///< the item's icon, set as the popup opens
    engine::Text* amount;    ///< under the picture
};

// Amount labels are 250 wide and the slots stand 270 apart, at -270, 0 and 270, so neighbouring
// labels keep 20 units between them.
Reward RewardSlot(GameObject* window, const std::string& name, float x) {
    return {ui::Picture(name, window, {x, 60}, {170, 170}, "", ui::kText),
            ui::Label(name + "Amount", window, {x, -70}, {250, 70}, "", 48)};
}

}  // namespace

GameObject* BossRewardPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<BossRewardPopup>("BossRewardPopup", {920, 1180});
    GameObject* window = popup->window.Get();
    // The rays circle the middle reward, clear of the title above and the amounts below.
    popup->imgTitle =
        ui::Picture("ImgTitle", window, {0, 85}, {240, 240}, "rays_ring", {1, 0.8f, 0.2f, 0.35f});
    // The heading is a label of its own. imgTitle is the ring of rays, so Update turns the rays
    // while this text stays still.
    ui::Localize(ui::Label("Title", window, {0, 420}, {860, 120}, "", 80, ui::kGold), "STAGE_CLEARED");
    ui::Localize(ui::Label("Subtitle", window, {0, 300}, {860, 70}, "", 44), "BOSS_DOWN");
    const std::string charges = std::to_string(kBaseCharges);
    const Reward heal = RewardSlot(window, "ImgHeal", -270);
    ui::Localize(heal.amount, "BOSS_REWARD_HEAL", {charges});
    popup->imgHeal = heal.picture;
    const Reward gun = RewardSlot(window, "ImgGun", 0);
    ui::Localize(gun.amount, "BOSS_REWARD_GUN", {charges});
    popup->imgGun = gun.picture;
    const Reward money = RewardSlot(window, "ImgMoney", 270);
    // Money is written as a plain signed number, while the heal and gun amounts go through a text
    // key with the count as its argument.
    money.amount->text = "+";
    money.amount->text += Extensions::ToFormattedString(kBaseMoney);
    popup->imgMoney = money.picture;
    // Two lines: the offer must be read whole before the player chooses.
    ui::Localize(ui::Label("VideoOffer", window, {0, -172}, {860, 100}, "", 36, {1, 1, 1, 0.8f}),
                 "BOSS_VIDEO_OFFER",
                 {std::to_string(kVideoCharges), std::to_string(kVideoCharges),
                  Extensions::ToFormattedString(kVideoMoney)});
    // Update and PopupAwake skip fields that are empty, so a button not stored here would be shown
    // but never get its listener.
    popup->btnVideo = ui::Localize(ui::Button("BtnVideo", window, {0, -310}, {640, 160}, "", ui::kVideo, 64),
                                   "CLAIM_X3_VIDEO");
    popup->btnNoThanks = ui::NoThanksButton(window, {0, -480});
    return &popup->gameObject();
}

}  // namespace game
