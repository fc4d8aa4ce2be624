/*
 * Builds the daily gift popup: the list of the week's gifts, a tile for each day and the two claim
 * buttons. BuildTemplate fills `dailyGifts` and `gifts` in the same day order, because the popup
 * pairs them by index. Tiles are made with empty texts and with both marks in place;
 * DailyGiftItem::Setup later supplies the content and decides which marks show.
 */
#include <string>

#include "game/gameplay/GunsConfig.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/DailyGiftPopup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kWindow{1000, 1480};
// The grid's steps follow from this size: columns 310 apart leave gaps of 20, and three tiles with
// two gaps make the wide tile's 910. A new size needs new positions in BuildTemplate.
constexpr Vec2 kTile{290, 330};
/// The seventh day is the week's big one: a tile as wide as the three above it.
constexpr Vec2 kWideTile{910, 270};
constexpr engine::Color kToday{0.98f, 0.76f, 0.18f, 1};
constexpr engine::Color kClaimedShade{0.05f, 0.06f, 0.09f, 0.72f};

/// The week: coins, then one of each thing a run uses, and a special gift of everything on the seventh.
DailyGift Gift(int day, DAILY_GIFT_TYPE type, int value, int itemID = 0, std::string valueString = {}) {
    return {.id = day, .itemID = itemID, .type = type, .value = value, .valueString = std::move(valueString)};
}

/// Where a tile's parts sit: upright tiles stack name, icon and amount; the wide one puts its icon on the
/// left. The texts keep to the tile (`textWidth`), shrinking when a language runs long.
struct TileLayout {
    Vec2 size, name, icon, value;
    float textWidth;
};
constexpr TileLayout kUpright{kTile, {0, 123}, {0, 4}, {0, -121}, kTile.x - 30};
// The icon covers x from -365 to -215 and the texts from -170 to 390, so they stay apart inside a
// half-width of 455.
constexpr TileLayout kWide{kWideTile, {110, 50}, {-290, 0}, {110, -40}, 560};

DailyGiftItem* Tile(GameObject* content, int day, Vec2 position, const TileLayout& layout) {
    const Vec2 size = layout.size;
    GameObject* tile =
        ui::Node("Day" + std::to_string(day), content, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* item = tile->AddComponent<DailyGiftItem>();
    // Drawn before the back panel and 24 larger, so only a rim of 12 shows around the tile.
    item->selectDay = ui::Picture("SelectDay", tile, {0, 0}, size + Vec2{24, 24}, "panel", kToday);
    ui::Picture("Back", tile, {0, 0}, size, "panel", ui::kPanelLight);
    item->txtName =
        ui::Localize(ui::Label("TxtName", tile, layout.name, {layout.textWidth, 56}, "", 40), "DAY_N");
    item->icon = ui::Picture("Icon", tile, layout.icon, {150, 150}, "", {1, 1, 1, 1});
    item->txtValue = ui::Localize(
        ui::Label("TxtValue", tile, layout.value, {layout.textWidth, 60}, "", 44, ui::kGold), "GIFT_AMOUNT");
    // Created after the other parts so that its shade covers them. The check mark is its child and
    // therefore shows and hides with it.
    item->received = ui::Picture("Received", tile, {0, 0}, size, "panel", kClaimedShade);
    ui::Picture("Check", &item->received->gameObject(), layout.icon, {150, 150}, "Sprites/Icons/Check",
                ui::kVideo);
    return item;
}

}  // namespace

GameObject* DailyGiftPopup::BuildTemplate() {
    auto* popup = ui::NewPopup<DailyGiftPopup>("DailyGiftPopup", kWindow);
    GameObject* window = popup->window.Get();
    ui::Localize(ui::Label("Title", window, {0, 640}, {700, 110}, "", 84, ui::kGold), "DAILY_GIFT");
    ui::Localize(ui::Label("Subtitle", window, {0, 555}, {900, 60}, "", 40, {1, 1, 1, 0.8f}),
                 "DAILY_GIFT_SUBTITLE");
    popup->btnClose = ui::CloseButton(window);

    using T = DAILY_GIFT_TYPE;
    // The third argument is the amount and the fourth the support item's position: day 2 gives two
    // of the item at position 1. On day 7 the amount is gun charges, and the text key replaces it
    // on the tile.
    popup->dailyGifts = {Gift(1, T::Currency, 200),
                         Gift(2, T::Support, 2, 1),
                         Gift(3, T::Currency, 500),
                         Gift(4, T::Gun, 2),
                         Gift(5, T::Support, 2, 2),
                         Gift(6, T::Support, 2, 3),
                         Gift(7, T::Special, 2, 0, "DAILY_SPECIAL_GIFT")};
    popup->CurrencySprite = "Sprites/Items/Coins";
    // Only a GunsConfig that already exists is used; without one, or with no guns in it, the gun
    // sprite stays empty.
    if (GunsConfig* guns = GunsConfig::existing(); guns && !guns->guns.empty())
        popup->sprtGun = guns->GetCurrentGun().GetPreview();
    popup->sprtSpecial = "Sprites/Icons/SpecialGift";

    GameObject* content = ui::Node("Content", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kWindow);
    popup->content = content;
    for (int i = 0; i < 6; ++i) {
        // Three columns by two rows: i = 4 falls in column 1 of the lower row, at (0, -30).
        const Vec2 at{-310.0f + 310.0f * static_cast<float>(i % 3), i < 3 ? 320.0f : -30.0f};
        popup->gifts.emplace_back(Tile(content, i + 1, at, kUpright));
    }
    popup->gifts.emplace_back(Tile(content, 7, {0, -365}, kWide));
    popup->item = &popup->gifts.front()->gameObject();

    // The doubled claim spans x from -460 to 10 and the plain one from 50 to 450, so the plain
    // claim can appear later without moving its neighbour.
    popup->claimBtnX2 = ui::Localize(
        ui::Button("ClaimBtnX2", window, {-225, -600}, {470, 150}, "", ui::kVideo, 56), "CLAIM_X2_VIDEO");
    popup->claimBtn =
        ui::Localize(ui::Button("ClaimBtn", window, {250, -600}, {400, 150}, "", ui::kGold, 56), "CLAIM");
    return &popup->gameObject();
}

}  // namespace game
