#include "game/scenes/HudBuilder.h"

#include <cctype>
#include <string>

#include "game/gameplay/PlayerController.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/ArrowPanel.h"
#include "game/ui/game/ChapterUI.h"
#include "game/ui/game/GamePanel.h"
#include "game/ui/game/HealthBarCollumn.h"
#include "game/ui/game/LevelCompleteBanner.h"
#include "game/ui/game/OnGameGunUI.h"
#include "game/ui/game/OnGameHealthUI.h"
#include "game/ui/game/OnGamePickItemPopup.h"
#include "game/ui/game/OnGameSupportUI.h"
#include "game/ui/game/OnGameTransformUI.h"
#include "game/ui/game/ScreenFollower.h"
#include "game/ui/game/TopBarManager.h"
#include "game/util/SafeArea.h"
#include "game/visuals/IconLooks.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

/// A node anchored at its parent's lower-right corner: the thumb's side.
GameObject* BottomRight(const std::string& name, GameObject* parent, Vec2 fromCorner, Vec2 size) {
    // Offsets count inward from the corner, hence the negated x: {150, 330} lies 150 left of the
    // right edge and 330 above the bottom.
    return ui::Node(name, parent, {1, 0}, {1, 0}, {-fromCorner.x, fromCorner.y}, size);
}

/// One of the first level's lessons: a line on a dark plate, shown by the game panel.
GameObject* Hint(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                 const std::string& key) {
    GameObject* hint = ui::Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* plate = hint->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->color = ui::kDim;
    plate->raycastTarget = false;
    engine::Text* text = ui::Localize(ui::AddLabel(ui::Stretched("Text", hint), "", 44), key);
    text->color = ui::kGold;
    // The disguises' names run long in some languages ("Станьте мешками с песком!").
    text->bestFit = true;
    text->bestFitMinSize = 28;
    text->bestFitMaxSize = 44;
    hint->SetActive(false);
    return hint;
}

/// The parts every item button has; the caller adds the kind's own. `restingIcon` shows, dimmed, while the
/// button waits for play, so that the slot says what it will hold.
template <class T>
T* ItemButton(const std::string& name, GameObject* parent, Vec2 fromCorner, Color color, const char* event,
              const std::string& restingIcon = "") {
    const float s = HudBuilder::kItemButton;
    GameObject* root = BottomRight(name, parent, fromCorner, {s, s});
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "item_round";
    back->color = ui::kShade;
    auto* item = root->AddComponent<T>();
    item->btnActive = root->AddComponent<engine::Button>();
    item->name_event = event;
    if (!restingIcon.empty())
        ui::Picture("Resting", root, {0, 0}, {s - 40, s - 40}, restingIcon, {1, 1, 1, 0.45f});

    GameObject* unpick = ui::Stretched("Unpick", root);
    auto* ring = unpick->AddComponent<engine::Image>();
    ring->sprite = "item_ring";
    ring->color = {1, 1, 1, 0.35f};
    ring->raycastTarget = false;
    item->goUnpick = unpick;

    GameObject* picked = ui::Stretched("Picked", root);
    item->goPicked = picked;
    ui::Picture("Face", picked, {0, 0}, {s - 16, s - 16}, "item_round", color);
    item->imgIcon = ui::Picture("Icon", picked, {0, 18}, {112, 112}, "", ui::kText);
    // The longest names ("Превращение") shrink to stay inside the disc.
    item->txtName = ui::Label("Name", picked, {0, -60}, {s - 40, 48}, "", 36);
    item->txtName->bestFit = true;
    item->txtName->bestFitMinSize = 20;
    item->txtName->bestFitMaxSize = 36;
    ui::Picture("CountBack", picked, {72, 72}, {76, 76}, "count_badge", ui::kPanel);
    item->txtCount = ui::Label("Count", picked, {72, 72}, {76, 76}, "0", 44);
    item->imgVideo = ui::Picture("Video", picked, {72, 72}, {82, 82}, "video_badge", ui::kVideo);
    ui::Label("Play", &item->imgVideo->gameObject(), {4, 0}, {80, 80}, "\u25B6", 40);

    auto* cooldown = ui::Picture("CountDown", root, {0, 0}, {s, s}, "cooldown_round", {0, 0, 0, 0.62f});
    cooldown->type = engine::ImageType::Filled;
    cooldown->fillMethod = engine::FillMethod::Radial360;
    cooldown->fillOrigin = static_cast<int>(engine::RadialOrigin::Top);
    item->imgCountDown = cooldown;
    return item;
}

/// The first level's lesson for the disguise names what the stage's disguise is: "HINT_DISGUISE_CRATE".
std::string DisguiseHintKey(DisguiseKind disguise) {
    std::string key = "HINT_DISGUISE_";
    for (const char c : NameOf(kDisguiseNames, disguise))
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void BuildItemButtons(GameObject* hud, GamePanel& panel, const GameContent& content,
                      const StageTheme& theme) {
    // One column by the right thumb, the gun at the bottom where the thumb rests.
    auto* gun = ItemButton<OnGameGunUI>("GunButton", hud, {150, 330}, ui::kGun, "gun");
    // The bullets of the charge in hand, on a dark plate so that they read over the lightest floor.
    GameObject* bullets =
        ui::Node("BulletsPlate", &gun->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {200, 56});
    auto* plate = bullets->AddComponent<engine::Image>();
    plate->sprite = "panel";
    plate->color = ui::kDim;
    plate->raycastTarget = false;
    gun->txtNumberBullet = ui::Label("Bullets", bullets, {-50, 0}, {80, 56}, "0", 40);
    ui::Localize(ui::Label("BulletsCaption", bullets, {30, 0}, {130, 56}, "", 30, {1, 1, 1, 0.85f}),
                 "BULLETS");
    gun->gameObject().SetActive(false);  // shown when play starts
    panel.gunItemUI = gun;
    // The gun's charges are the button's own badge and its picture the button's icon: one count shown.
    panel.txtGun = gun->txtCount;
    panel.gunImg = gun->imgIcon;
    const auto& supports = content.catalogue.supportItems;
    panel.healthItemUI = ItemButton<OnGameHealthUI>("HealButton", hud, {150, 590}, ui::kHeal, "heal",
                                                    supports.size() > 1 ? supports[1].preview : "");
    auto* support = ItemButton<OnGameSupportUI>("SupportButton", hud, {150, 850}, ui::kSupport, "support");
    support->gameObject().SetActive(false);  // only with a shield or armour picked for the stage
    panel.supportItemUI = support;

    // Beside the gun: one more charge for a video.
    GameObject* addGun = BottomRight("AddGun", hud, {390, 200}, {190, 120});
    panel.btnAddGun = ui::Button("BtnAddGun", addGun, {0, 0}, {180, 110}, "+1 \u25B6", ui::kVideo, 46);

    // The disguise, offered once a run in the first stages, beside the heal button.
    auto* transform = ItemButton<OnGameTransformUI>("TransformButton", hud, {390, 590},
                                                    {0.62f, 0.42f, 0.24f, 1}, "transform");
    transform->disguiseIcon = IconLooks::DisguiseIcon(theme);
    panel.transformItemUI = transform;
    panel.btnTransform = transform->btnActive;
    panel.disguiseHint = Hint("DisguiseHint", &transform->gameObject(), {-40, 290}, {460, 90},
                              DisguiseHintKey(theme.disguise));
}

void BuildLevelComplete(GameObject* hud, GamePanel& panel) {
    GameObject* layer = ui::Node("LevelComplete", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 420});
    auto* banner = layer->AddComponent<LevelCompleteBanner>();
    GameObject* content = ui::Stretched("Content", layer);
    auto* back = content->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kPanel;
    back->raycastTarget = false;
    ui::Picture("Star", content, {0, 210}, {170, 170}, std::string(IconMarks::kStar), ui::kText);
    ui::Localize(ui::Label("Title", content, {0, 60}, {860, 130}, "", 88, ui::kGold), "LEVEL_COMPLETE");
    ui::Picture("Coin", content, {-110, -100}, {110, 110}, "coin", ui::kGold);
    banner->txtCoins = ui::Label("TxtCoins", content, {70, -100}, {260, 110}, "+0", 84);
    banner->txtCoins->alignment = engine::TextAnchor::MiddleLeft;
    banner->content = content;
    panel.levelComplete = banner;
}

}  // namespace

void HudBuilder::BuildTopBar(GameObject* hud, GameObject* popups) {
    GameObject* bar = ui::Node("TopBar", hud, {0, 1}, {1, 1}, {0, -95}, {0, 190});
    auto* top = bar->AddComponent<TopBarManager>();
    top->popupsTransform = &popups->transform();
    top->parentTransform = &hud->transform();

    // A dark disc in a light rim over a soft shadow: the rim shows it over dark floors, the shadow and
    // the disc over the light tops of walls, whatever the stage's theme.
    GameObject* pause = ui::Node("BtnPause", bar, {0, 0.5f}, {0, 0.5f}, {105, 0}, {150, 150});
    ui::Picture("Shadow", pause, {0, -6}, {166, 166}, "pause_round", {0, 0, 0, 0.4f});
    ui::Picture("Rim", pause, {0, 0}, {150, 150}, "pause_round", {1, 1, 1, 0.92f})->raycastTarget = true;
    ui::Picture("Disc", pause, {0, 0}, {132, 132}, "pause_round", ui::kPanel);
    top->btnPause = pause->AddComponent<engine::Button>();
    ui::Label("Text", pause, {0, 0}, {132, 132}, "II", 64);

    GameObject* money = ui::Node("Money", bar, {1, 0.5f}, {1, 0.5f}, {-215, 0}, {370, 110});
    auto* moneyBack = money->AddComponent<engine::Image>();
    moneyBack->sprite = "panel";
    moneyBack->color = ui::kShade;
    moneyBack->raycastTarget = false;
    top->imgCurrency = ui::Picture("ImgCurrency", money, {-130, 0}, {84, 84}, "coin", ui::kGold);
    engine::Text* amount = ui::Label("TxtCurrency", money, {50, 0}, {250, 90}, "0", 58);
    amount->alignment = engine::TextAnchor::MiddleLeft;
    top->txtCurrency = amount;

    // An invisible target in the middle of the bar: the testers' way in.
    GameObject* admin = ui::Node("BtnAdmin", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 170});
    admin->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    top->btnAdmin = admin->AddComponent<engine::Button>();
    top->txtAdIsNot =
        ui::Localize(ui::Label("TxtAdIsNot", bar, {0, -200}, {760, 70}, "", 44, ui::kGold), "AD_NOT_READY");
}

namespace {

void BuildChapterBar(GameObject* hud, const GameContent& content) {
    // Laid out at half size and shown at twice that, so that marks 40 units apart read on a phone.
    GameObject* frame = ui::Node("Chapter", hud, {0.5f, 1}, {0.5f, 1}, {0, -360}, {0, 0});
    frame->transform().SetLocalScale({2, 2, 1});
    GameObject* bar = ui::Node("ContentStage", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 54});
    auto* chapter = bar->AddComponent<ChapterUI>();
    auto* back = bar->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kShade;
    back->raycastTarget = false;
    chapter->contentStage = bar->GetComponent<engine::RectTransform>();
    engine::Text* stage =
        ui::AddLabel(ui::Node("TxtStage", bar, {0.5f, 1}, {0.5f, 1}, {0, 30}, {400, 44}), "", 36);
    stage->color = ui::kText;
    chapter->txtStage = ui::Localize(stage, "STAGE_N");
    for (int i = 0; i < HudBuilder::kStageMarks; ++i) {
        const float x = ChapterUI::kBarPadding / 2 + ChapterUI::kMarkPitch * (static_cast<float>(i) + 0.5f);
        auto* mark = ui::Node("Mark" + std::to_string(i), bar, {0, 0.5f}, {0, 0.5f}, {x, 0}, {28, 28})
                         ->AddComponent<engine::Image>();
        mark->sprite = "mark_round";
        mark->raycastTarget = false;
        chapter->images.emplace_back(mark);
    }
    auto* boss =
        ui::Node("ImgBoss", bar, {1, 0.5f}, {1, 0.5f}, {-26, 4}, {58, 58})->AddComponent<engine::Image>();
    boss->raycastTarget = false;
    chapter->imgBoss = boss;
    for (const BossConfig& b : content.catalogue.bosses)
        chapter->sprtBosses.push_back(b.preview);
}

/// The full-screen start button, with the hero button on it (the shop is for between levels).
void BuildPlayScreen(GameObject* hud, GamePanel& panel) {
    GameObject* play = ui::Stretched("BtnHowToPlay", hud);
    play->AddComponent<engine::Image>()->color = {0, 0, 0, 0.3f};
    panel.btnHowToPlay = play->AddComponent<engine::Button>();
    // Below the hero, pointing up at it, and above the gun's video button, which shows through.
    ui::Picture("Hand", play, {0, -470}, {130, 130}, "play", ui::kGold);
    ui::Localize(ui::Label("Text", play, {0, -610}, {1000, 110}, "", 88), "TAP_TO_PLAY");
    panel.coneHint = Hint("ConeHint", play, {0, 400}, {900, 150}, "HINT_CONES");
    panel.btnSkin =
        ui::Localize(ui::Button("BtnSkin", play, {0, 0}, {260, 130}, "", ui::kGold, 50), "HEROES");
    engine::RectTransform& skin = *panel.btnSkin->GetComponent<engine::RectTransform>();
    skin.anchorMin = skin.anchorMax = {0, 0};  // the lower-left corner, away from the thumb's side
    skin.SetAnchoredPosition({170, 230});
}

void BuildEnemyCount(GameObject* hud, GamePanel& panel) {
    GameObject* count = ui::Node("EnemyCount", hud, {0, 1}, {0, 1}, {150, -250}, {240, 96});
    auto* back = count->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kShade;
    back->raycastTarget = false;
    ui::Picture("Icon", count, {-62, 0}, {80, 80}, std::string(IconMarks::kEnemy), ui::kText);
    panel.txtCountZombie = ui::Label("TxtCountZombie", count, {40, 0}, {120, 90}, "0", 60);
}

/// Over the world, outside the safe area: its points are the canvas's own.
void BuildWorldMarkers(GameObject* canvas, GameObject* player) {
    GameObject* layer = ui::Stretched("ArrowPanel", canvas);
    auto* arrow = layer->AddComponent<ArrowPanel>();
    auto* pointer = ui::Picture("DirectionArrow", layer, {0, 280}, {110, 110}, "arrow", ui::kGold);
    pointer->gameObject().SetActive(false);
    arrow->directionArrow = &pointer->gameObject();
    arrow->testArror =
        ui::Node("EnemyMarker", layer, {0, 0}, {0, 0}, {0, 0}, {8, 8})->GetComponent<engine::RectTransform>();

    GameObject* column = ui::Node("HealthBarCollumn", layer, {0, 0}, {0, 0}, {0, 0}, {130, 40});
    auto* back = column->AddComponent<engine::Image>();
    back->sprite = "panel";
    back->color = ui::kShade;
    back->raycastTarget = false;
    auto* bar = column->AddComponent<HealthBarCollumn>();
    bar->backgroundRect = column->GetComponent<engine::RectTransform>();
    bar->colSprite = "health_segment";
    bar->colColor = {0.35f, 0.9f, 0.4f, 1};
    auto* follow = column->AddComponent<ScreenFollower>();
    follow->target = &player->transform();
    follow->worldOffset = {0, 2.7f, 0};
    if (auto* controller = player->GetComponent<PlayerController>()) controller->healthBarCollumn = bar;
}

}  // namespace

void HudBuilder::Build(GameObject* canvas, GameObject* player, GameObject* popups, const GameContent& content,
                       const StageTheme& theme) {
    BuildWorldMarkers(canvas, player);
    GameObject* hud = ui::Stretched("Hud", canvas);
    hud->AddComponent<SafeArea>();
    auto* panel = hud->AddComponent<GamePanel>();
    BuildEnemyCount(hud, *panel);
    BuildChapterBar(hud, content);
    BuildItemButtons(hud, *panel, content, theme);
    BuildLevelComplete(hud, *panel);
    // Over the buttons while a level waits, so that the first tap anywhere starts it.
    BuildPlayScreen(hud, *panel);
    BuildTopBar(hud, popups);
    // The popups draw above the display, the pick-item popup among them.
    popups->transform().SetSiblingIndex(canvas->transform().GetChildCount() - 1);
    GameObject* pick = OnGamePickItemPopup::BuildTemplate();
    pick->transform().SetParent(&popups->transform(), false);
    panel->pickItemPopup = pick->GetComponent<OnGamePickItemPopup>();
}

}  // namespace game
