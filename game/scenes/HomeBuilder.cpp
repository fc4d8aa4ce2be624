#include "game/scenes/HomeBuilder.h"

#include <cmath>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Mesh.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerModel.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/StageBuilder.h"
#include "game/scenes/UiStyle.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/CharacterShopOnHome.h"
#include "game/ui/home/HomePanel.h"
#include "game/ui/home/SwipeRotation.h"
#include "game/ui/home/VideoButtonUI.h"
#include "game/util/SafeArea.h"
#include "game/visuals/Shapes.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kHomeLight = "Lights/Dusk";
constexpr Color kPage{1, 1, 1, 0.8f};

/// The pedestal and the figure on it; returns the object that turns.
GameObject* BuildTurntable(CharacterShopOnHome& shop, const GameContent& content) {
    GameObject* stand = Shapes::Node("Turntable", nullptr);
    Shapes::Shape("Pedestal", stand, engine::PrimitiveType::Cylinder, Shapes::Solid({0.24f, 0.22f, 0.3f, 1}, 0.4f),
                  {0, -0.15f, 0}, {2.6f, 0.3f, 2.6f});
    Shapes::Shape("Rim", stand, engine::PrimitiveType::Torus, Shapes::Solid(UiStyle::kGold, 0.6f), {0, 0, 0},
                  {2.7f, 0.12f, 2.7f});
    // Turned a little towards the light, as a figure on a stand is shown.
    GameObject* figure = Shapes::Node("Figure", stand, {}, {0, -20, 0});
    auto* model = figure->AddComponent<PlayerModel>();
    shop.character = StageBuilder::BuildFigure(figure, *model, content);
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
    const float pitch =
        std::atan2(eye.y - HomeBuilder::kLookHeight, std::hypot(eye.x, eye.z)) * engine::kRad2Deg;
    camera->transform().SetRotation(engine::Quat::Euler({pitch, 180, 0}));
}

/// A round icon button with a caption under it, for the columns down the sides.
engine::Button* SideButton(const std::string& name, GameObject* parent, Vec2 position, const std::string& icon,
                           const std::string& caption, Color color) {
    engine::Button* button = UiStyle::Button(name, parent, position, {130, 130}, icon, color, 58);
    button->GetComponent<engine::Image>()->sprite = "round";
    UiStyle::Label("Caption", &button->gameObject(), {0, -92}, {240, 46}, caption, 32);
    return button;
}

/// The shield of a video button while no video is ready.
void AddVideoShield(engine::Button* video, const std::string& analyticsName) {
    GameObject* node = &video->gameObject();
    auto* check = node->AddComponent<VideoButtonUI>();
    check->btnVideo = video;
    check->buttonname = analyticsName;
    GameObject* shield = ui::Stretched("Disabled", node);
    auto* image = shield->AddComponent<engine::Image>();
    image->sprite = "button";
    image->color = {0.25f, 0.25f, 0.28f, 0.85f};
    UiStyle::Label("Text", shield, {0, 0}, {400, 80}, "NO VIDEO", 40, {1, 1, 1, 0.8f});
    check->btnDisable = shield->AddComponent<engine::Button>();
}

void BuildSideButtons(GameObject* safe, HomePanel& panel) {
    GameObject* left = ui::Node("LeftColumn", safe, {0, 1}, {0, 1}, {120, -545}, {200, 900});
    panel.btnSetting = SideButton("BtnSetting", left, {0, 285}, "\u2699", "SETTINGS", UiStyle::kPanelLight);
    panel.btnFreeGift = SideButton("BtnFreeGift", left, {0, 95}, "\u2605", "FREE", UiStyle::kVideo);
    panel.btnDailyGift = SideButton("BtnDailyGift", left, {0, -95}, "7", "DAILY", UiStyle::kGold);
    panel.btnAchievement = SideButton("BtnAchievement", left, {0, -285}, "\u2714", "GOALS", UiStyle::kSupport);
    GameObject* right = ui::Node("RightColumn", safe, {1, 1}, {1, 1}, {-120, -545}, {200, 900});
    panel.btnShop = SideButton("BtnShop", right, {0, 285}, "$", "SHOP", UiStyle::kGold);
    panel.btnIAP = SideButton("BtnIAP", right, {0, 95}, "\u2716", "NO ADS", UiStyle::kDanger);
    panel.btnWeapon = SideButton("BtnWeapon", right, {0, -95}, "\u2694", "WEAPONS", UiStyle::kGun);
    panel.showWeaponButton = true;
}

void BuildShopControls(GameObject* safe, HomePanel& panel, CharacterShopOnHome& shop, size_t characters) {
    // Over the turntable: what a finger drags to turn the figure.
    GameObject* drag = ui::Node("TurntableDrag", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {640, 900});
    drag->AddComponent<engine::Image>()->color = Color::Clear();
    drag->AddComponent<SwipeRotation>()->target = &shop.playerModel->transform();

    panel.btnPrevious = UiStyle::Button("BtnPrevious", safe, {-400, -60}, {130, 170}, "\u25C0", UiStyle::kShade,
                                        72, UiStyle::kText);
    panel.btnNext = UiStyle::Button("BtnNext", safe, {400, -60}, {130, 170}, "\u25B6", UiStyle::kShade, 72,
                                    UiStyle::kText);

    // One mark per character, the selected one ticked.
    const float pitch = 56;
    GameObject* pages = ui::Node("Pages", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400},
                                 {pitch * static_cast<float>(characters), 60});
    shop.sprSelect = "dot";
    shop.sprUnSelect = "ring";
    for (size_t i = 0; i < characters; ++i) {
        const float x = pitch * (static_cast<float>(i) + 0.5f);
        auto* mark = ui::Node("Page" + std::to_string(i), pages, {0, 0.5f}, {0, 0.5f}, {x, 0}, {38, 38})
                         ->AddComponent<engine::Image>();
        mark->color = kPage;
        mark->raycastTarget = false;
        shop.characterPages.emplace_back(mark);
    }
    auto* tick = UiStyle::Label("Tick", pages, {0, 34}, {60, 60}, "\u2714", 44, UiStyle::kVideo);
    shop.tick = &tick->gameObject();

    GameObject* reach = ui::Node("Reach", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -480}, {520, 44});
    UiStyle::Label("Caption", reach, {-340, 0}, {200, 50}, "REACH", 36, {1, 1, 1, 0.8f});
    reach->AddComponent<engine::Image>()->color = UiStyle::kShade;
    GameObject* gauge = ui::Stretched("Gauge", reach);
    shop.attackRange = ui::FilledImage(gauge, UiStyle::kDanger);
}

void BuildShopActions(GameObject* safe, CharacterShopOnHome& shop) {
    GameObject* actions = ui::Node("Actions", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {1000, 170});
    engine::Button* tryButton =
        UiStyle::Button("BtnTry", actions, {-230, 0}, {400, 150}, "\u25B6 TRY", UiStyle::kVideo, 56);
    auto* trial = tryButton->gameObject().AddComponent<TryButtonOnHome>();
    trial->button = tryButton;
    AddVideoShield(tryButton, "try_character");
    shop.btnTry = trial;

    engine::Button* buy = UiStyle::Button("BtnBuy", actions, {230, 0}, {400, 150}, "", UiStyle::kGold, 56);
    auto* buyer = buy->gameObject().AddComponent<BuyButtonOnHome>();
    buyer->txtPrice = buy->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    UiStyle::Picture("Coin", &buy->gameObject(), {-140, 0}, {70, 70}, "coin", UiStyle::kDarkText);
    shop.btnBuy = buyer;

    engine::Button* video = UiStyle::Button("BtnVideo", actions, {230, 0}, {400, 150}, "", UiStyle::kVideo, 56);
    auto* watcher = video->gameObject().AddComponent<VideoButtonOnHome>();
    watcher->txtPrice = video->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    UiStyle::Picture("Play", &video->gameObject(), {-140, 0}, {60, 60}, "play", UiStyle::kDarkText)
        ->transform()
        .SetLocalEulerAngles({0, 0, -90});
    AddVideoShield(video, "home_buy_character");
    shop.btnVideo = watcher;

    GameObject* lock = ui::Node("Lock", actions, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 0}, {400, 150});
    auto* plate = lock->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->color = UiStyle::kShade;
    UiStyle::Label("Text", lock, {0, 0}, {400, 150}, "LOCKED", 48, {1, 1, 1, 0.85f});
    shop.btnLock = lock->AddComponent<LockButtonOnHome>();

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
    engine::Image* image;
    engine::Text* level;
    engine::Text* price;
    engine::Button* money;
    engine::Button* video;
};

WeaponRowParts WeaponRow(GameObject* window, const std::string& name, float y, Color color,
                         const std::string& placement) {
    GameObject* row = ui::Node(name, window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {840, 300});
    auto* back = row->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = UiStyle::kPanelLight;
    back->raycastTarget = false;
    UiStyle::Label("Title", row, {-230, 100}, {360, 70}, name, 48, UiStyle::kGold);
    WeaponRowParts parts{};
    parts.image = UiStyle::Picture("Image", row, {-300, -30}, {150, 150}, "round", color);
    parts.level = UiStyle::Label("Level", row, {-110, -30}, {220, 70}, "LEVEL 1", 44);
    parts.money = UiStyle::Button("BtnMoney", row, {200, 50}, {330, 110}, "", UiStyle::kGold, 46);
    parts.price = parts.money->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    UiStyle::Picture("Coin", &parts.money->gameObject(), {-120, 0}, {56, 56}, "coin", UiStyle::kDarkText);
    parts.video = UiStyle::Button("BtnVideo", row, {200, -80}, {330, 110}, "\u25B6 FREE", UiStyle::kVideo, 46);
    AddVideoShield(parts.video, placement);
    return parts;
}

void BuildWeaponPanel(GameObject* safe, HomePanel& panel) {
    GameObject* root = ui::Stretched("WeaponPanel", safe);
    GameObject* window = UiStyle::PopupWindow(root, {920, 1000});
    UiStyle::Label("Title", window, {0, 400}, {800, 100}, "WEAPONS", 76, UiStyle::kGold);
    const WeaponRowParts sword = WeaponRow(window, "SWORD", 170, UiStyle::kText, "upgrade_weapon_sword");
    panel.swordImage = sword.image;
    panel.swordLevelTxt = sword.level;
    panel.swordPriceTxt = sword.price;
    panel.btnSwordMoney = sword.money;
    panel.btnSwordAds = sword.video;
    const WeaponRowParts gun = WeaponRow(window, "GUN", -170, UiStyle::kGun, "upgrade_weapon_gun");
    panel.gunImage = gun.image;
    panel.gunLevelTxt = gun.level;
    panel.gunPriceTxt = gun.price;
    panel.btnGunMoney = gun.money;
    panel.btnGunAds = gun.video;
    panel.btnWeaponClose = UiStyle::Button("BtnClose", window, {0, -400}, {360, 120}, "CLOSE", UiStyle::kPanelLight,
                                           52, UiStyle::kText);
    panel.weaponPanelObject = root;
    root->SetActive(false);
}

void BuildFight(GameObject* safe, HomePanel& panel) {
    engine::Button* fight = UiStyle::Button("BtnFight", safe, {0, 0}, {560, 180}, "FIGHT", UiStyle::kGold, 92);
    auto* rect = fight->GetComponent<engine::RectTransform>();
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

    GameObject* canvas = ui::CanvasObject("Canvas", nullptr, 0);
    GameObject* safe = ui::Stretched("Home", canvas);
    safe->AddComponent<SafeArea>();
    GameObject* popups = ui::PopupLayer(canvas);
    auto* shopObject = GameObject::Create("CharacterShop");
    auto* shop = shopObject->AddComponent<CharacterShopOnHome>();
    BuildTurntable(*shop, content);

    auto* panel = safe->AddComponent<HomePanel>();
    panel->shop = shop;
    BuildShopControls(safe, *panel, *shop, content.catalogue.characters.size());
    BuildShopActions(safe, *shop);
    BuildSideButtons(safe, *panel);
    BuildFight(safe, *panel);
    HudBuilder::BuildTopBar(safe, popups);
    panel->btnBack = UiStyle::Button("BtnBack", safe, {0, 0}, {140, 140}, "\u2190", UiStyle::kDim, 72,
                                     UiStyle::kText);
    auto* back = panel->btnBack->GetComponent<engine::RectTransform>();
    back->anchorMin = back->anchorMax = {0, 1};
    back->SetAnchoredPosition({105, -95});
    BuildWeaponPanel(safe, *panel);
}

}  // namespace game
