/*
 * Builds the popups as object trees in code. A builder starts with NewPopup, which makes the root,
 * the popup component and the window, then fills the window and stores in the component's fields
 * the buttons, pictures and texts it has to reach later; what is not stored is fixed decoration.
 * Small helpers make the parts that repeat, such as switches, item rows and cards. Register hands
 * over builder functions, not finished trees, while the pick-item popup stays out of that table
 * and is built by a direct call.
 */
#include "game/scenes/PopupTemplates.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/UiStyle.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/BossRewardPopup.h"
#include "game/ui/game/ContinuePopup.h"
#include "game/ui/game/OnGamePickGunUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGamePickSupportUI.h"
#include "game/ui/game/PausePopup.h"
#include "game/ui/game/PauseSupportItemUI.h"
#include "game/ui/home/RateUsPopup.h"
#include "game/ui/home/UnlockCharacterPopup.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

/// A popup root covering the screen, with its component and window.
template <class T>
T* NewPopup(const std::string& name, Vec2 windowSize, GameObject*& window) {
    GameObject* root = ui::Stretched(name, nullptr);
    auto* popup = root->AddComponent<T>();
    popup->animate = PopUpAnimate::SCALEUP;
    // The window goes out through the reference as well as into the component, because the
    // builders hang their content on it while they fill the popup's fields.
    window = UiStyle::PopupWindow(root, windowSize);
    popup->window = window;
    return popup;
}

/// A quiet text button for the choice that costs nothing.
engine::Button* NoThanks(GameObject* window, Vec2 position) {
    // Nothing is wired here: the caller must store the button in its popup's own field, which is
    // btnNoThank, btnNoThanks or btnClose depending on the popup.
    engine::Button* button = UiStyle::Button("BtnNoThanks", window, position, {420, 110}, "No thanks",
                                             UiStyle::kPanelLight, 46, {1, 1, 1, 0.85f});
    return button;
}

GameObject* BuildContinuePopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<ContinuePopup>("ContinuePopup", {880, 940}, window);
    UiStyle::Label("Title", window, {0, 350}, {820, 110}, "YOU WERE SEEN", 76, UiStyle::kDanger);
    UiStyle::Label("Question", window, {0, 240}, {820, 80}, "Continue where you fell?", 48);
    UiStyle::Picture("Heart", window, {0, 60}, {220, 220}, "heart_round", UiStyle::kHeal);
    // Added after the round picture, at the same place and size, so that the glyph lies over it.
    UiStyle::Label("HeartText", window, {0, 60}, {220, 220}, "\u2665", 150);
    popup->btnContinue =
        UiStyle::Button("BtnContinue", window, {0, -170}, {620, 160}, "\u25B6  REVIVE", UiStyle::kVideo, 64);
    popup->btnNoThank = NoThanks(window, {0, -350});
    return &popup->gameObject();
}

/// An on/off switch of the pause popup: grey "OFF" under a green "ON" that shows while it is on.
engine::Button* Switch(GameObject* window, const std::string& name, const std::string& caption, float x,
                       engine::Ref<GameObject>& onLook) {
    engine::Button* button =
        UiStyle::Button(name, window, {x, 300}, {170, 170}, "OFF", UiStyle::kPanelLight, 44, {1, 1, 1, 0.6f});
    // Same sprite and size as the ON picture, so that picture hides the grey face and its OFF text
    // whenever it is active.
    button->gameObject().GetComponent<engine::Image>()->sprite = "switch_round";
    // A child of the button, with its text as a child in turn: switching this one object on or off
    // through onLook changes the whole look, and the button beneath stays usable.
    auto* on =
        UiStyle::Picture("On", &button->gameObject(), {0, 0}, {170, 170}, "switch_round", UiStyle::kVideo);
    UiStyle::Label("Text", &on->gameObject(), {0, 0}, {170, 170}, "ON", 48, UiStyle::kText);
    onLook = &on->gameObject();
    UiStyle::Label("Caption", window, {x, 180}, {260, 60}, caption, 40);
    return button;
}

PauseSupportItemUI* ItemRow(GameObject* window, const std::string& name, const std::string& caption, float y,
                            engine::Color color) {
    GameObject* row = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {800, 150});
    auto* back = row->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = UiStyle::kPanelLight;
    // The row's background takes no pointer hits; the two buttons on the row have to receive them.
    back->raycastTarget = false;
    auto* item = row->AddComponent<PauseSupportItemUI>();
    UiStyle::Picture("Icon", row, {-320, 0}, {110, 110}, "item_round", color);
    UiStyle::Label("Name", row, {-170, 20}, {200, 60}, caption, 44);
    // Starts at "0" and is kept in the component so that the count can be rewritten, while the
    // row's name is fixed text.
    item->txtCount = UiStyle::Label("Count", row, {-170, -35}, {200, 50}, "0", 40, {1, 1, 1, 0.75f});
    item->btnBuy = UiStyle::Button("BtnBuy", row, {90, 0}, {220, 110}, "500", UiStyle::kGold, 48);
    // Added after the button's own label, which therefore stays child 0. The lookup below relies
    // on that order to shift the price and not the coin. The coin is 50 wide at x -70, so it ends
    // at -45, and the price moves 25 the other way.
    UiStyle::Picture("Coin", &item->btnBuy->gameObject(), {-70, 0}, {50, 50}, "coin", {1, 1, 1, 0.9f});
    // The price stands clear of its coin.
    if (auto* price =
            item->btnBuy->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>())
        price->SetAnchoredPosition({25, 0});
    item->btnVideo = UiStyle::Button("BtnVideo", row, {290, 0}, {170, 110}, "+1 \u25B6", UiStyle::kVideo, 44);
    return item;
}

GameObject* BuildPausePopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<PausePopup>("PausePopup", {900, 1460}, window);
    UiStyle::Label("Title", window, {0, 620}, {840, 110}, "PAUSED", 84);
    // The helper writes the ON picture straight into the popup's field, so a switch needs its own
    // field and its own column; columns 260 apart leave 90 between switches 170 wide.
    popup->btnMusic = Switch(window, "BtnMusic", "Music", -260, popup->goMusicOn);
    popup->btnSound = Switch(window, "BtnSound", "Sound", 0, popup->goSoundOn);
    popup->btnVibrate = Switch(window, "BtnVibrate", "Vibration", 260, popup->goVibrateOn);
    // Rows are 150 high and 170 apart (40, -130, -300), which leaves a gap of 20; a further row
    // would sit at -470 and run into the buttons at -560.
    popup->healItem = ItemRow(window, "HealRow", "Heal", 40, UiStyle::kHeal);
    popup->shieldItem = ItemRow(window, "ShieldRow", "Shield", -130, UiStyle::kSupport);
    popup->armorItem = ItemRow(window, "ArmorRow", "Armor", -300, UiStyle::kGun);
    // The bottom row is laid out by hand around unequal widths: HOME spans -415 to -165, RETRY
    // -145 to 105 and GO ON 125 to 415. The gaps are 20 and the row is centred, so a change to one
    // width means moving the others.
    popup->btnHome = UiStyle::Button("BtnHome", window, {-290, -560}, {250, 130}, "HOME",
                                     UiStyle::kPanelLight, 46, UiStyle::kText);
    popup->btnRetry = UiStyle::Button("BtnRetry", window, {-20, -560}, {250, 130}, "RETRY",
                                      UiStyle::kPanelLight, 46, UiStyle::kText);
    popup->btnContinue =
        UiStyle::Button("BtnContinue", window, {270, -560}, {290, 150}, "GO ON", UiStyle::kGold, 56);
    return &popup->gameObject();
}

/// A reward picture with its amount under it.
engine::Image* Reward(GameObject* window, const std::string& name, float x, const std::string& sprite,
                      engine::Color color, const std::string& amount) {
    engine::Image* picture = UiStyle::Picture(name, window, {x, 60}, {170, 170}, sprite, color);
    // The amount is fixed text and is not returned, so the popup can reach the picture later but
    // not the number under it.
    UiStyle::Label(name + "Amount", window, {x, -70}, {260, 70}, amount, 48);
    return picture;
}

GameObject* BuildBossRewardPopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<BossRewardPopup>("BossRewardPopup", {920, 1180}, window);
    // Added before the title so that the rays lie behind the text.
    popup->imgTitle =
        UiStyle::Picture("ImgTitle", window, {0, 400}, {520, 520}, "rays_ring", {1, 0.8f, 0.2f, 0.35f});
    UiStyle::Label("Title", window, {0, 420}, {860, 120}, "STAGE CLEARED", 80, UiStyle::kGold);
    UiStyle::Label("Subtitle", window, {0, 300}, {860, 70}, "The boss is down. Your reward:", 44);
    // These amounts are written out here and not read from any reward data, so they must be kept
    // in step with what the popup grants.
    popup->imgHeal = Reward(window, "ImgHeal", -270, "item_round", UiStyle::kHeal, "Heal +1");
    popup->imgGun = Reward(window, "ImgGun", 0, "item_round", UiStyle::kGun, "Gun +1");
    popup->imgMoney = Reward(window, "ImgMoney", 270, "coin", UiStyle::kGold, "+1,000");
    // Two lines: the offer must be read whole before the player chooses.
    UiStyle::Label("VideoOffer", window, {0, -172}, {860, 100},
                   "Watch a video for 2 heals, 2 guns\nand 3,000 more", 36, {1, 1, 1, 0.8f});
    popup->btnVideo =
        UiStyle::Button("BtnVideo", window, {0, -310}, {640, 160}, "\u25B6  CLAIM X3", UiStyle::kVideo, 64);
    popup->btnNoThanks = NoThanks(window, {0, -480});
    return &popup->gameObject();
}

GameObject* BuildUnlockCharacterPopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<UnlockCharacterPopup>("UnlockCharacterPopup", {900, 1200}, window);
    popup->imgTitle =
        UiStyle::Picture("ImgTitle", window, {0, 120}, {560, 560}, "rays_ring", {1, 0.8f, 0.2f, 0.3f});
    UiStyle::Label("Title", window, {0, 480}, {860, 110}, "NEW HERO", 80, UiStyle::kGold);
    popup->imgCharacter =
        UiStyle::Picture("ImgCharacter", window, {0, 120}, {320, 320}, "", {0.9f, 0.9f, 0.9f, 1});
    // A dark copy of the character's frame, at the same place and size and added later so that it
    // lies on top. It is filled vertically from the top: a fill of 0.25 darkens the top quarter
    // and leaves the rest of the character clear, so lowering the fill reveals the character from
    // the feet up.
    auto* cover = UiStyle::Picture("ImgUnlockCharacter", window, {0, 120}, {320, 320}, "",
                                   {0.05f, 0.05f, 0.08f, 0.92f});
    cover->type = engine::ImageType::Filled;
    cover->fillMethod = engine::FillMethod::Vertical;
    cover->fillOrigin = static_cast<int>(engine::FillOrigin::Top);
    popup->imgUnlockCharacter = cover;
    popup->txtPercent = UiStyle::Label("TxtPercent", window, {0, -110}, {860, 110}, "0%", 84);
    popup->btnVideo =
        UiStyle::Button("BtnVideo", window, {0, -270}, {640, 160}, "\u25B6  UNLOCK NOW", UiStyle::kVideo, 60);
    popup->btnClose = NoThanks(window, {0, -440});
    // Shares its ground with the video button: OK spans y -375 to -225 and UNLOCK NOW -350 to
    // -190. The two cannot usefully show at the same time, so the component has to choose between
    // them.
    popup->btnOK = UiStyle::Button("BtnOK", window, {0, -300}, {420, 150}, "OK", UiStyle::kGold, 64);
    return &popup->gameObject();
}

GameObject* BuildRateUsPopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<RateUsPopup>("RateUsPopup", {900, 820}, window);
    popup->txtTitle = UiStyle::Label("TxtTitle", window, {0, 280}, {860, 110}, "", 76, UiStyle::kGold);
    UiStyle::Label("Question", window, {0, 170}, {860, 70}, "How do you like the game?", 46);
    popup->enableColor = UiStyle::kGold;
    popup->disableColor = UiStyle::kPanelLight;
    // Both states use one sprite, so a lit star differs from an unlit one by its colour alone.
    popup->enableSprite = popup->disableSprite = "star_round";
    GameObject* row = ui::Node("Stars", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {820, 160});
    for (int i = 0; i < 5; ++i) {
        // The slot fixes the column, so the star inside it has to move in y alone. The columns are
        // -320, -160, 0, 160 and 320; with stars 140 wide that leaves gaps of 20 and fits the
        // row's 820.
        GameObject* slot = ui::Node("Star" + std::to_string(i), row, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-320 + 160 * static_cast<float>(i), 0}, {140, 140});
        // Each star waits below its slot and springs up when the popup starts.
        GameObject* star = ui::Node("Button", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {140, 140});
        star->AddComponent<engine::Image>()->sprite = "star_round";
        // The list follows the columns, so index 0 is the leftmost star and index 4 the rightmost.
        popup->buttons.emplace_back(star->AddComponent<engine::Button>());
        UiStyle::Label("Text", star, {0, 4}, {140, 140}, "\u2605", 96);
    }
    popup->btnRate = UiStyle::Button("BtnRate", window, {0, -250}, {460, 150}, "RATE", UiStyle::kGold, 64);
    return &popup->gameObject();
}

/// One card of the pick-item popup: face (icon, name), picked look and video badge.
template <class T>
T* Card(GameObject* window, const std::string& name, float x, engine::Color color, float pulseDelay) {
    // T must offer the fields filled in below; the gun, support and special cards share this
    // layout and differ in their component. The whole card is the button, so its background image
    // keeps its pointer hits, unlike the one in ItemRow.
    GameObject* root = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 60}, {270, 420});
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "card";
    back->color = UiStyle::kPanelLight;
    auto* card = root->AddComponent<T>();
    // The callers pass 1, 1.2 and 1.4 from left to right, so the cards do not pulse in step.
    card->timerAnimation = pulseDelay;
    card->btnActive = root->AddComponent<engine::Button>();
    // The face and the picked look are separate nodes of the card's full size at the same place,
    // so the component can swap them by switching one on and the other off. Both are active when
    // built.
    GameObject* content = ui::Node("Content", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 420});
    card->content = content;
    card->imgIcon = UiStyle::Picture("Icon", content, {0, 70}, {170, 170}, "", color);
    card->txtName = UiStyle::Label("Name", content, {0, -70}, {260, 70}, "", 44);
    UiStyle::Label("Free", content, {0, -160}, {260, 56}, "tap to take", 32, {1, 1, 1, 0.7f});
    GameObject* picked = ui::Node("Picked", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 420});
    UiStyle::Label("Check", picked, {0, 40}, {260, 160}, "\u2713", 140, UiStyle::kVideo);
    UiStyle::Label("Taken", picked, {0, -100}, {260, 70}, "TAKEN", 48, UiStyle::kVideo);
    card->picked = picked;
    // This field holds a picture and not a button; the card's one button is on the root. At (105,
    // 180) with size 96 the badge reaches x 153 and y 228, which is 18 past the card's edges at
    // 135 and 210.
    card->btnVideo = UiStyle::Picture("Video", root, {105, 180}, {96, 96}, "video_badge", UiStyle::kVideo);
    UiStyle::Label("Play", &card->btnVideo->gameObject(), {4, 0}, {96, 96}, "\u25B6", 48);
    return card;
}

}  // namespace

GameObject* PopupTemplates::BuildPickItemPopup() {
    GameObject* window = nullptr;
    auto* popup = NewPopup<OnGamePickItemPopup>("PickItemPopup", {980, 1100}, window);
    UiStyle::Label("Title", window, {0, 440}, {940, 110}, "PICK ONE FOR FREE", 72, UiStyle::kGold);
    auto* gun = Card<OnGamePickGunUI>(window, "GunCard", -310, UiStyle::kGun, 1);
    // Hung under the gun card's content, so the upgrade texts vanish together with the face when
    // the content is hidden.
    GameObject* status =
        ui::Node("TxtStatus", gun->content.Get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {260, 50});
    gun->txtUpgradeType = UiStyle::Label("Type", status, {-40, 0}, {170, 50}, "", 36, UiStyle::kGold);
    gun->txtUpgradeValue = UiStyle::Label("Value", status, {80, 0}, {90, 50}, "", 36, UiStyle::kGold);
    gun->txtStatus = status;
    popup->gunItem = gun;
    popup->supportItem = Card<OnGamePickSupportUI>(window, "SupportCard", 0, UiStyle::kSupport, 1.2f);
    // The health and special cards take the same place and the same delay, so one of them has to
    // be hidden whenever the other shows.
    popup->healthItem = Card<OnGamePickSupportUI>(window, "HealthCard", 310, UiStyle::kHeal, 1.4f);
    popup->specialItem = Card<OnGamePickItemUI>(window, "SpecialCard", 310, UiStyle::kGold, 1.4f);
    popup->btnContinue =
        UiStyle::Button("BtnContinue", window, {0, -390}, {560, 160}, "CONTINUE", UiStyle::kGold, 64);
    popup->gameObject().SetActive(false);
    return &popup->gameObject();
}

void PopupTemplates::Register() {
    // Names must match what callers ask for after the popup path. The entries are plain function
    // pointers, so a registered builder does not depend on this local table once the method
    // returns.
    const std::pair<const char*, GameObject* (*)()> templates[] = {
        {"ContinuePopup", BuildContinuePopup},     {"PausePopup", BuildPausePopup},
        {"BossRewardPopup", BuildBossRewardPopup}, {"UnlockCharacterPopup", BuildUnlockCharacterPopup},
        {"RateUsPopup", BuildRateUsPopup},
    };
    for (const auto& [name, build] : templates)
        engine::Resources::Register(std::string(UIHelper::kPopupPath) + name, build);
}

}  // namespace game
