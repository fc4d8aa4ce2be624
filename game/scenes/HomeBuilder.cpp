/*
 * Assembles the home scene from code: first the light, the camera and the figure on its turntable,
 * then the canvas with its controls. The builder functions share two components,
 * CharacterShopOnHome and HomePanel, and fill their fields with the widgets they create. Their
 * order matters in two ways: the figure must exist before the controls that turn it, and later
 * siblings on the canvas are drawn over earlier ones. Click handlers are attached here for the buy
 * and video buttons only; the other widgets are just handed to their components.
 */
#include "game/scenes/HomeBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerModel.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/StageBuilder.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/SwipeRotation.h"
#include "game/ui/home/VideoButtonUI.h"
#include "game/util/SafeArea.h"
#include "game/visuals/IconLooks.h"
#include "game/visuals/Shapes.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// This path is instantiated by Build, so GameplayTemplates::Register must have run before the home
// scene is built.
constexpr const char* kHomeLight = "Lights/Dusk";
constexpr Color kPage{1, 1, 1, 0.8f};

/// The pedestal and the figure on it; returns the object that turns.
GameObject* BuildTurntable(CharacterShopOnHome& shop, const GameContent& content) {
    GameObject* stand = Shapes::Node("Turntable", nullptr);
    Shapes::Shape("Pedestal", stand, engine::PrimitiveType::Cylinder,
                  Shapes::Solid({0.24f, 0.22f, 0.3f, 1}, 0.4f), {0, -0.15f, 0}, {2.6f, 0.3f, 2.6f});
    Shapes::Shape("Rim", stand, engine::PrimitiveType::Torus, Shapes::Solid(ui::kGold, 0.6f), {0, 0, 0},
                  {2.7f, 0.12f, 2.7f});
    // Turned a little towards the light, as a figure on a stand is shown.
    GameObject* figure = Shapes::Node("Figure", stand, {}, {0, -20, 0});
    auto* model = figure->AddComponent<PlayerModel>();
    shop.character = StageBuilder::BuildFigure(figure, *model, content);
    // BuildShopControls reads this pointer to find what a swipe turns, so it must be set before
    // that function runs.
    shop.playerModel = model;
    shop.animator = figure->AddComponent<engine::Animator>();
    return figure;
}

void BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->fieldOfView = HomeBuilder::kCameraFieldOfView;
    const Vec3 eye = HomeBuilder::kCameraPosition;
    camera->transform().SetPosition(eye);
    // The downward tilt comes from the height above the look point and the level distance to the
    // centre: atan2(3.2 - 0.6, 9.5) is about 15.3 degrees. It follows changes to the header's
    // constants, but the fixed yaw of 180 suits only an eye on the positive z side with x at 0.
    const float pitch =
        std::atan2(eye.y - HomeBuilder::kLookHeight, std::hypot(eye.x, eye.z)) * engine::kRad2Deg;
    camera->transform().SetRotation(engine::Quat::Euler({pitch, 180, 0}));
}

/// A round icon button with a caption under it, for the columns down the sides.
engine::Button* SideButton(const std::string& name, GameObject* parent, Vec2 position,
                           const std::string& icon, const std::string& captionKey, Color color) {
    engine::Button* button = ui::Button(name, parent, position, {130, 130}, icon, color, 58);
    button->GetComponent<engine::Image>()->sprite = "round";
    ui::Localize(ui::Label("Caption", &button->gameObject(), {0, -92}, {220, 46}, captionKey, 32),
                 captionKey);
    return button;
}

/// The shield of a video button while no video is ready.
void AddVideoShield(engine::Button* video, const std::string& analyticsName) {
    // The check goes on the button's own object, while the shield is a child stretched over it.
    // The shield has an image and a Button of its own, so while it is shown it takes the taps
    // instead of the video button beneath.
    GameObject* node = &video->gameObject();
    auto* check = node->AddComponent<VideoButtonUI>();
    check->btnVideo = video;
    check->buttonname = analyticsName;
    GameObject* shield = ui::Stretched("Disabled", node);
    auto* image = shield->AddComponent<engine::Image>();
    image->sprite = "button";
    image->color = {0.25f, 0.25f, 0.28f, 0.85f};
    ui::Localize(ui::Label("Text", shield, {0, 0}, {400, 80}, "NO VIDEO", 40, {1, 1, 1, 0.8f}),
                 "NO_VIDEO_SHORT");
    check->btnDisable = shield->AddComponent<engine::Button>();
}

void BuildSideButtons(GameObject* safe, HomePanel& panel) {
    // Buttons stand 190 apart. Each takes 180 of that: 65 above its centre, and 115 below it down
    // to the caption's lower edge (92 + 23). A taller button or caption would run into the next
    // one.
    GameObject* left = ui::Node("LeftColumn", safe, {0, 1}, {0, 1}, {120, -545}, {200, 900});
    panel.btnSetting = SideButton("BtnSetting", left, {0, 285}, "\u2699", "SETTINGS", ui::kPanelLight);
    panel.btnFreeGift = SideButton("BtnFreeGift", left, {0, 95}, "\u2605", "FREE", ui::kVideo);
    panel.btnDailyGift = SideButton("BtnDailyGift", left, {0, -95}, "7", "DAILY", ui::kGold);
    panel.btnAchievement = SideButton("BtnAchievement", left, {0, -285}, "\u2714", "GOALS", ui::kSupport);
    // Mirrors the left column from the opposite corner and uses its first three heights, so the
    // buttons line up across the screen.
    GameObject* right = ui::Node("RightColumn", safe, {1, 1}, {1, 1}, {-120, -545}, {200, 900});
    panel.btnShop = SideButton("BtnShop", right, {0, 285}, "$", "SHOP", ui::kGold);
    panel.btnIAP = SideButton("BtnIAP", right, {0, 95}, "\u2716", "NO_ADS", ui::kDanger);
    panel.btnWeapon = SideButton("BtnWeapon", right, {0, -95}, "\u2694", "WEAPONS", ui::kGun);
    panel.showWeaponButton = true;
}

// Needs shop.playerModel to be set already. The character count decides how many page marks are
// made and how wide their strip is.
void BuildShopControls(GameObject* safe, HomePanel& panel, CharacterShopOnHome& shop, size_t characters) {
    // Over the turntable: what a finger drags to turn the figure.
    GameObject* drag = ui::Node("TurntableDrag", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {640, 900});
    // The clear image draws nothing, but gives the area something for a touch to land on.
    drag->AddComponent<engine::Image>()->color = Color::Clear();
    // The target is the figure and not the whole stand, so the pedestal and rim stay still during
    // a swipe.
    drag->AddComponent<SwipeRotation>()->target = &shop.playerModel->transform();

    // The drag area spans x from -320 to 320 and the arrows start 335 from the middle, so a tap on
    // an arrow does not land on the drag area.
    panel.btnPrevious =
        ui::Button("BtnPrevious", safe, {-400, -60}, {130, 170}, "\u25C0", ui::kShade, 72, ui::kText);
    panel.btnNext = ui::Button("BtnNext", safe, {400, -60}, {130, 170}, "\u25B6", ui::kShade, 72, ui::kText);

    // One mark per character, the selected one ticked.
    const float pitch = 56;
    GameObject* pages = ui::Node("Pages", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400},
                                 {pitch * static_cast<float>(characters), 60});
    shop.sprSelect = "dot";
    shop.sprUnSelect = "ring";
    for (size_t i = 0; i < characters; ++i) {
        // Marks are anchored to the strip's left edge, and the half step centres each in its own
        // cell. With 5 characters the strip is 280 wide and the marks sit at 28, 84, 140, 196 and
        // 252.
        const float x = pitch * (static_cast<float>(i) + 0.5f);
        auto* mark = ui::Node("Page" + std::to_string(i), pages, {0, 0.5f}, {0, 0.5f}, {x, 0}, {38, 38})
                         ->AddComponent<engine::Image>();
        mark->color = kPage;
        mark->raycastTarget = false;
        // Marks are added in index order, so entry i belongs to character i.
        shop.characterPages.emplace_back(mark);
    }
    auto* tick = ui::Label("Tick", pages, {0, 34}, {60, 60}, "\u2714", 44, ui::kVideo);
    shop.tick = &tick->gameObject();

    // The bar reaches from -260 to 260. Its caption, centred at -360 and 180 wide, ends at -270,
    // which leaves a gap of 10.
    GameObject* reach = ui::Node("Reach", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -480}, {520, 44});
    ui::Localize(ui::Label("Caption", reach, {-360, 0}, {180, 50}, "REACH", 36, {1, 1, 1, 0.8f}), "REACH");
    reach->AddComponent<engine::Image>()->color = ui::kShade;
    GameObject* gauge = ui::Stretched("Gauge", reach);
    shop.attackRange = ui::FilledImage(gauge, ui::kDanger);
}

// The try button has the left place to itself. The buy button, the video button and the lock plate
// share the right one, at x 230 with the same size, so they are alternatives: if several are
// active, the one built later covers the others. None of them is hidden here.
void BuildShopActions(GameObject* safe, CharacterShopOnHome& shop) {
    GameObject* actions = ui::Node("Actions", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {1000, 170});
    engine::Button* tryButton = ui::Localize(
        ui::Button("BtnTry", actions, {-230, 0}, {400, 150}, "\u25B6 TRY", ui::kVideo, 56), "TRY_VIDEO");
    auto* trial = tryButton->gameObject().AddComponent<TryButtonOnHome>();
    // This component receives the button itself, whereas buy and video get their click listeners
    // at the end of this function.
    trial->button = tryButton;
    AddVideoShield(tryButton, "try_character");
    shop.btnTry = trial;

    engine::Button* buy =
        ui::Localize(ui::Button("BtnBuy", actions, {230, 0}, {400, 150}, "", ui::kGold, 56), "PRICE_COST");
    auto* buyer = buy->gameObject().AddComponent<BuyButtonOnHome>();
    buyer->txtPrice = buy->gameObject().GetComponentInChildren<engine::Text>();
    ui::Picture("Coin", &buy->gameObject(), {-150, 0}, {72, 72}, std::string(IconMarks::kCoin), ui::kText);
    shop.btnBuy = buyer;

    engine::Button* video = ui::Localize(
        ui::Button("BtnVideo", actions, {230, 0}, {400, 150}, "", ui::kVideo, 56), "VIDEOS_LEFT");
    auto* watcher = video->gameObject().AddComponent<VideoButtonOnHome>();
    // Looked up before AddVideoShield puts a second Text under the button, so the search can only
    // find the button's own label.
    watcher->txtPrice = video->gameObject().GetComponentInChildren<engine::Text>();
    // The "play" picture points up when unturned, as the start screen's hand uses it; a quarter
    // turn clockwise makes it point right.
    ui::Picture("Play", &video->gameObject(), {-140, 0}, {60, 60}, "play", ui::kDarkText)
        ->transform()
        .SetLocalEulerAngles({0, 0, -90});
    // Comes after the label and the picture, so that the shield is drawn over both.
    AddVideoShield(video, "home_buy_character");
    shop.btnVideo = watcher;

    GameObject* lock = ui::Node("Lock", actions, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 0}, {400, 150});
    auto* plate = lock->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->color = ui::kShade;
    ui::Localize(ui::Label("Text", lock, {0, 0}, {400, 150}, "LOCKED", 48, {1, 1, 1, 0.85f}), "LOCKED");
    shop.btnLock = lock->AddComponent<LockButtonOnHome>();

    // The listeners capture a Ref and test it on every click, so a click that arrives after the
    // shop is gone does nothing. Capturing the plain reference would leave it dangling.
    const engine::Ref<CharacterShopOnHome> owner = &shop;
    buy->onClick.AddListener([owner] {
        if (owner) owner->OnBuyButtonClicked();
    });
    video->onClick.AddListener([owner] {
        if (owner) owner->OnVideoButtonClicked();
    });
}

/// One weapon's row: its picture, level, the coin upgrade with the price and the video upgrade.
struct WeaponRowParts {
    // These pointers only refer to widgets in the row's object tree; BuildWeaponPanel copies them
    // into the panel's fields.
    engine::Image* image;
    engine::Text* level;
    engine::Text* price;
    engine::Button* money;
    engine::Button* video;
};

// Builds a row for either weapon, centred at height `y` in the window. `color` tints only the disc
// behind the icon, and `placement` becomes the video button's analytics name.
WeaponRowParts WeaponRow(GameObject* window, const std::string& name, const std::string& titleKey, float y,
                         Color color, const std::string& placement) {
    GameObject* row = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {840, 300});
    auto* back = row->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kPanelLight;
    back->raycastTarget = false;
    ui::Localize(ui::Label("Title", row, {-230, 100}, {360, 70}, titleKey, 48, ui::kGold), titleKey);
    WeaponRowParts parts{};
    // The weapon's icon keeps its own colours over a disc of the row's.
    ui::Picture("Disc", row, {-300, -30}, {150, 150}, "round", color);
    parts.image = ui::Picture("Image", row, {-300, -30}, {136, 136}, "round", ui::kText);
    parts.level = ui::Localize(ui::Label("Level", row, {-110, -30}, {220, 70}, "", 44), "WEAPON_LEVEL");
    // The two buttons are stacked: this one covers heights -5 to 105 and the video one -135 to
    // -25, both inside the row's 150 either way.
    parts.money = ui::Button("BtnMoney", row, {200, 50}, {330, 110}, "", ui::kGold, 46);
    parts.price = parts.money->gameObject().GetComponentInChildren<engine::Text>();
    ui::Picture("Coin", &parts.money->gameObject(), {-120, 0}, {64, 64}, std::string(IconMarks::kCoin),
                ui::kText);
    parts.video = ui::Localize(
        ui::Button("BtnVideo", row, {200, -80}, {330, 110}, "\u25B6 FREE", ui::kVideo, 46), "FREE_VIDEO");
    AddVideoShield(parts.video, placement);
    return parts;
}

void BuildWeaponPanel(GameObject* safe, HomePanel& panel) {
    GameObject* root = ui::Stretched("WeaponPanel", safe);
    GameObject* window = ui::PopupWindow(root, {920, 1000});
    ui::Localize(ui::Label("Title", window, {0, 400}, {800, 100}, "WEAPONS", 76, ui::kGold), "WEAPONS");
    // Rows are 300 high, so centres at 170 and -170 give spans of 20 to 320 and -320 to -20. The
    // title starts at 350 and the close button ends at -340, so a third row would need a taller
    // window.
    const WeaponRowParts sword = WeaponRow(window, "Sword", "SWORD", 170, ui::kText, "upgrade_weapon_sword");
    panel.swordImage = sword.image;
    panel.swordLevelTxt = sword.level;
    panel.swordPriceTxt = sword.price;
    panel.btnSwordMoney = sword.money;
    panel.btnSwordAds = sword.video;
    const WeaponRowParts gun = WeaponRow(window, "Gun", "GUN", -170, ui::kGun, "upgrade_weapon_gun");
    panel.gunImage = gun.image;
    panel.gunLevelTxt = gun.level;
    panel.gunPriceTxt = gun.price;
    panel.btnGunMoney = gun.money;
    panel.btnGunAds = gun.video;
    panel.btnWeaponClose = ui::Localize(
        ui::Button("BtnClose", window, {0, -400}, {360, 120}, "CLOSE", ui::kPanelLight, 52, ui::kText),
        "CLOSE");
    // The panel keeps the root, not the window inside it, so that switching this one object shows
    // or hides everything.
    panel.weaponPanelObject = root;
    root->SetActive(false);
}

void BuildFight(GameObject* safe, HomePanel& panel) {
    engine::Button* fight =
        ui::Localize(ui::Button("BtnFight", safe, {0, 0}, {560, 180}, "FIGHT", ui::kGold, 92), "FIGHT");
    auto* rect = fight->GetComponent<engine::RectTransform>();
    // The anchors move to the bottom centre before the position is set, because the position is
    // measured from them. The button then covers 80 to 260 above the lower edge, which on a
    // 1920-high area leaves 25 below the shop's action buttons.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->SetAnchoredPosition({0, 170});
    panel.btnFight = fight;
}

}  // namespace

void HomeBuilder::Build(const GameContent& content) {
    // The home screen is no run: the last run's session (it outlives its scene) goes with its level.
    if (OnGameManager* session = OnGameManager::Existing()) GameObject::Destroy(&session->gameObject());
    GameObject::Create("GunsConfig")->AddComponent<GunsConfig>()->Configure(content.guns);
    engine::Resources::Instantiate(kHomeLight);
    BuildCamera();

    // Everything except the popups goes under "Home", which keeps it inside the safe area. The
    // popup layer is a later sibling, so popups are drawn above whatever is added to "Home"
    // afterwards, the weapon panel included.
    GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    GameObject* safe = ui::Stretched("Home", canvas);
    safe->AddComponent<SafeArea>();
    GameObject* popups = ui::PopupLayer(canvas);
    auto* shopObject = GameObject::Create("CharacterShop");
    auto* shop = shopObject->AddComponent<CharacterShopOnHome>();
    // Runs ahead of BuildShopControls, which takes the address of the figure's transform through
    // the shop.
    BuildTurntable(*shop, content);

    auto* panel = safe->AddComponent<HomePanel>();
    panel->shop = shop;
    BuildShopControls(safe, *panel, *shop, content.catalogue.characters.size());
    BuildShopActions(safe, *shop);
    BuildSideButtons(safe, *panel);
    BuildFight(safe, *panel);
    HudBuilder::BuildTopBar(safe, popups);
    // Placed on the same centre as the top bar's pause button, 105 in and 95 down from the corner,
    // and built after it, so it lies on top while shown.
    panel->btnBack = ui::Button("BtnBack", safe, {0, 0}, {140, 140}, "\u2190", ui::kDim, 72, ui::kText);
    auto* back = panel->btnBack->GetComponent<engine::RectTransform>();
    back->anchorMin = back->anchorMax = {0, 1};
    back->SetAnchoredPosition({105, -95});
    // Built last, so that when opened it covers the other controls of the home screen.
    BuildWeaponPanel(safe, *panel);
}

}  // namespace game
