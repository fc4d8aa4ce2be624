/*
 * Builds the unlock window: turning rays, the character's picture under a dark cover, the
 * percentage and the buttons. Both pictures start without a sprite, and Setup gives them the same
 * preview, so the cover has the character's outline.
 */
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/UnlockCharacterPopup.h"
#include "game/util/LocalizedText.h"

namespace game {

engine::GameObject* UnlockCharacterPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<UnlockCharacterPopup>("UnlockCharacterPopup", {900, 1200});
    engine::GameObject* window = popup->window.Get();
    popup->imgTitle =
        ui::Picture("ImgTitle", window, {0, 120}, {560, 560}, "rays_ring", {1, 0.8f, 0.2f, 0.3f});
    ui::Localize(ui::Label("Title", window, {0, 480}, {860, 110}, "", 80, ui::kGold), "NEW_HERO");
    popup->imgCharacter = ui::Picture("ImgCharacter", window, {0, 120}, {320, 320}, "", ui::kText);
    auto* cover =
        ui::Picture("ImgUnlockCharacter", window, {0, 120}, {320, 320}, "", {0.05f, 0.05f, 0.08f, 1});
    // The fill is anchored at the top, so a shrinking fill uncovers the character from below: at
    // 60 percent the upper 0.4 stays dark.
    cover->type = engine::ImageType::Filled;
    cover->fillMethod = engine::FillMethod::Vertical;
    cover->fillOrigin = static_cast<int>(engine::FillOrigin::Top);
    popup->imgUnlockCharacter = cover;
    popup->txtPercent =
        ui::Localize(ui::Label("TxtPercent", window, {0, -110}, {860, 110}, "", 84), "PERCENT");
    // The PERCENT text takes a number, so it gets 0 until ShowPercent supplies the real one.
    LocalizedText::Show(*popup->txtPercent, "PERCENT", {"0"});
    popup->btnVideo = ui::Localize(ui::Button("BtnVideo", window, {0, -270}, {640, 160}, "", ui::kVideo, 60),
                                   "UNLOCK_NOW_VIDEO");
    popup->btnClose = ui::NoThanksButton(window, {0, -440});
    // Overlaps the video button's place; the reveal offers one or the other, depending on the
    // percentage.
    popup->btnOK =
        ui::Localize(ui::Button("BtnOK", window, {0, -300}, {420, 150}, "OK", ui::kGold, 64), "OK");
    popup->btnGetMoney = ui::Button("BtnGetMoney", window, {300, 360}, {240, 100}, "   +100", ui::kGold, 48);
    // A child of the button, so the coin is hidden and shown with it.
    popup->imgMoney =
        ui::Picture("ImgMoney", &popup->btnGetMoney->gameObject(), {-74, 0}, {60, 60}, "coin", ui::kDarkText);
    return &popup->gameObject();
}

}  // namespace game
