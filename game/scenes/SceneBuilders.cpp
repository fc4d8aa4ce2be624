#include "game/scenes/SceneBuilders.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/core/DontDestroyOnload.h"
#include "game/core/GameContext.h"
#include "game/gameplay/OnGameManager.h"
#include "game/scenes/AdsSetup.h"
#include "game/scenes/FpsReadout.h"
#include "game/scenes/GamePopups.h"
#include "game/scenes/GameplayTemplates.h"
#include "game/scenes/HomeBuilder.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/LevelLibrary.h"
#include "game/scenes/StageBuilder.h"
#include "game/services/ServicesHolder.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/analytics/ServicesInitializer.h"
#include "game/services/audio/MusicPlayer.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/logserver/LogManager.h"
#include "game/services/logserver/NetStarter.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/services/social/SocialInit.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/home/AdminPopup.h"
#include "game/ui/home/DailyGiftPopup.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/FreeGiftPopup.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/ShopPopup.h"
#include "game/util/LocalizationManager.h"

namespace game {
namespace {

using engine::GameObject;

/// The objects the start-up scene keeps for the whole run. The admin reset removes them before it builds
/// the scene again: a surviving data manager would make the new one remove itself, and the boot would
/// never run on the fresh records.
struct StartUpObjects {
    std::vector<engine::Ref<GameObject>> kept;
};

GameObject* KeptForTheRun(GameObject* go) {
    GameContext<StartUpObjects>().kept.emplace_back(go);
    return go;
}

/// A start-up scene built again (the admin reset) replaces what the earlier one kept. Only here, once the
/// scene it left is gone: until then that scene's objects still ask for the records.
void ReleaseEarlierBoot() {
    for (const engine::Ref<GameObject>& go : GameContext<StartUpObjects>().kept)
        if (go) GameObject::Destroy(go.Get());
    GameContext<StartUpObjects>().kept.clear();
}

/// The admin reset's end: a boot as on a first launch, with every manager built anew.
void RestartFromBoot() {
    engine::SceneManager::LoadScene(std::string(Define::SCENE_NAME::Init));
}

void BuildFader() {
    GameObject* fader = KeptForTheRun(GameObject::Create("FadePanel"));
    auto* panel = fader->AddComponent<FadePanel>();
    GameObject* canvas = ui::CanvasObject("LoadingCanvas", fader, 100);
    ui::FullScreenImage("Backdrop", canvas, engine::Color{0.08f, 0.08f, 0.1f, 1});
    GameObject* title = ui::Node("TxtTitle", canvas, {0.5f, 0.68f}, {0.5f, 0.68f}, {0, 0}, {1000, 220});
    ui::AddLabel(title, "ASSASSIN", 170)->color = engine::Color{0.98f, 0.76f, 0.18f, 1};
    GameObject* runner = ui::Node("Runner", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {220, 220});
    panel->animator = runner->AddComponent<engine::Animator>();
    ui::Node("BarBack", canvas, {0.1f, 0.3f}, {0.9f, 0.3f}, {0, 0}, {0, 40})
        ->AddComponent<engine::Image>()
        ->color = {0.2f, 0.2f, 0.25f, 1};
    GameObject* bar = ui::Node("Bar", canvas, {0.1f, 0.3f}, {0.9f, 0.3f}, {0, 0}, {0, 40});
    panel->progressbar = ui::FilledImage(bar, engine::Color{0.95f, 0.75f, 0.2f, 1});
    GameObject* loading = ui::Node("TxtLoading", canvas, {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 90}, {800, 90});
    ui::Localize(ui::AddLabel(loading, "Loading...", 56), "LOADING")->color = {0.85f, 0.85f, 0.9f, 1};
    panel->canvas = canvas;
    // Up from the very first frame: the game opens on its name while the services start, not on black,
    // and the first scene's load lifts it as every later load does.
}

/// A service object of the start-up scene that lives for the whole run.
template <class T>
T* Service(const std::string& name) {
    GameObject* go = KeptForTheRun(GameObject::Create(name));
    go->AddComponent<DontDestroyOnload>();
    return go->AddComponent<T>();
}

void BuildAudio(const SoundBank& sounds) {
    auto* sound = Service<SoundManager>("SoundManager");
    for (auto& channel : sound->chanels)
        channel = sound->gameObject().AddComponent<engine::AudioSource>();
    sound->buttonClick = sounds.buttonClick;
    sound->shootClip = sounds.shoot;
    sound->explosionClip = sounds.explosion;
    sound->fx_sword = sounds.sword;
    sound->effects = sounds.effects;

    auto* music = Service<MusicPlayer>("MusicPlayer");
    auto* source = music->gameObject().AddComponent<engine::AudioSource>();
    source->clip = sounds.music;
    source->SetLoop(true);
    music->audioSource = source;
}

/// The boot after the records are loaded and announced: the ownership pass, the launch reports, then the
/// fade into the scene of the current stage, whose session manager prepares the run.
void ContinueBoot() {
    GlobalConfig::instance()->UpdateCharacters();
    // A trial lasts one level of one run: the switch that marks it is not stored, so a trial key left by
    // a run that ended mid-trial would have the tried character play normal levels for free.
    DataHelper::SetInt(DataManager::instance()->userData.items, Define::CHARACTER::Try, 0);
    GlobalData& global = DataManager::instance()->globalData;
    if (global.IsFirstOpen) {
        AnalyticHelper::LogEvent("first_visit");
        global.IsFirstOpen = false;
        // Stored at once: a first session that ends without quitting must not report a first visit again.
        global.Save(DataManager::DataFolder());
    }
    AnalyticHelper::LogEvent("open_game");
    FadePanel::instance()->FadeOutInScene(
        std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel()),
        [] { OnGameManager::Instance()->GamePrepare(); });
}

/// What the start-up scene is built from.
struct InitInputs {
    const GameContent& content;
    const GameServices& services;
    uint64_t seed;
};

void AddServices(const InitInputs& in) {
    ServicesHolder::AddToScene(in.services);
    ConnectLowerLayerReports();
}

void AddRandom(const InitInputs& in) {
    GameRandom::AddToScene(in.seed);
}

void AddRecords(const InitInputs&) {
    Service<DataManager>("DataManager")->continueBoot = ContinueBoot;
}

void AddRemoteConfig(const InitInputs&) {
    Service<RemoteConfig>("RemoteConfig");
}

void AddCatalogue(const InitInputs& in) {
    auto* config = Service<GlobalConfig>("GlobalConfig");
    config->Configure(in.content.catalogue);
    config->fps = KeptForTheRun(FpsReadout::Build());
    auto* configs = config->gameObject().AddComponent<GameConfigs>();
    configs->CountForBoss = in.content.catalogue.tunings.CountForBoss;
    configs->CountForPickItem = in.content.catalogue.tunings.CountForPickItem;
}

void AddTexts(const InitInputs& in) {
    auto* texts = Service<LocalizationManager>("LocalizationManager");
    texts->languageAsset = in.content.texts;
    // The loading screen speaks the run's or the desktop's language from its first frame; the records'
    // loaded event reloads the texts in the player's stored choice a few frames later.
    texts->CheckVersions();
}

void AddInterface(const InitInputs&) {
    auto* manager = Service<UIManager>("UIManager");
    manager->backKeyPopups = {[]() -> PopupBase* { return SettingPopup::instance(); },
                              []() -> PopupBase* { return DailyGiftPopup::instance(); },
                              []() -> PopupBase* { return FreeGiftPopup::instance(); },
                              []() -> PopupBase* { return ShopPopup::instance(); },
                              []() -> PopupBase* { return ExitPopUp::instance(); }};
    manager->backKeyUnclaimed = ExitPopUp::OpenOnHomeBackKey;
}

void AddAdminConsole(const InitInputs& in) {
    std::vector<int> levelCounts;
    for (const auto& stage : in.content.stages.stages)
        levelCounts.push_back(static_cast<int>(stage.size()));
    AdminPopup::Configure({.password = in.content.settings.adminPassword,
                           .levelCounts = std::move(levelCounts),
                           .restartFromBoot = RestartFromBoot});
}

void AddSocial(const InitInputs&) {
    GameObject::Create("SocialInit")->AddComponent<SocialInit>();
}

void AddServicesStartUp(const InitInputs&) {
    GameObject::Create("ServicesInitializer")->AddComponent<ServicesInitializer>();
}

void AddLogServer(const InitInputs& in) {
    GameObject::Create("NetStarter")->AddComponent<NetStarter>()->uri = in.services.logServerAddress;
}

void AddAds(const InitInputs& in) {
    if (in.services.ads && in.services.attribution) BuildAdsManager(in.content.settings);
}

void AddAudio(const InitInputs& in) {
    BuildAudio(in.content.sounds);
}

void AddFader(const InitInputs&) {
    BuildFader();
}

using BootStep = void (*)(const InitInputs&);

// The start-up scene in the order its objects are created; each step may rely on those above it as it wakes.
constexpr BootStep kBootOrder[] = {
    AddServices,         // the bundle every manager reaches for as it wakes, and the cross-layer reports
    AddRandom,           // the run's seeded draws
    AddRecords,          // the data manager: its boot starts in its Awake, and the rest read its records
    AddRemoteConfig,     // before the catalogue, which subscribes to it
    AddCatalogue,        // the catalogue and the tunings, with the frame-rate readout
    AddTexts,            // the interface texts, which hear the records' loaded event
    AddInterface,        // the interface manager
    AddAdminConsole,     // the testers' console: its password, the levels it may jump to, its reset
    AddSocial,           // the social network
    AddServicesStartUp,  // its dependency check starts at once
    AddLogServer,        // the log-server connection opens on the first frame
    AddAds,              // when the bundle has an ad network
    AddAudio,            // sound effects and music
    AddFader,            // last: the scene change the boot ends with
};

void BuildInit(const GameContent& content, const GameServices& services, uint64_t seed) {
    const InitInputs inputs{content, services, seed};
    ReleaseEarlierBoot();
    for (BootStep step : kBootOrder)
        step(inputs);
}

/// The boss numbers of stage scene `n` (the last entry for a catalogue with fewer bosses).
const BossConfig& BossOf(const GameContent& content, int n) {
    // Static, so that the reference returned for an empty catalogue stays valid after the call.
    static const BossConfig none;
    const auto& bosses = content.catalogue.bosses;
    if (bosses.empty()) return none;
    // With 3 bosses, n = 5 gives min(5, 2) = 2, the last entry. The empty case must be handled
    // before this, because size() - 1 would wrap round to a huge index.
    return bosses[std::min<size_t>(static_cast<size_t>(n), bosses.size() - 1)];
}

}  // namespace

void ConnectLowerLayerReports() {
    AnalyticHelper::ConnectAdminSwitch([] {
        const GlobalConfig* config = GlobalConfig::existing();
        return config && config->isAdmin;
    });
    CharacterItem::ConnectPurchaseReport([](const CoinPurchase& bought) {
        LogManager::LogResource(
            std::string(Define::ANALYTIC_STRING::Sink), std::string(Define::ANALYTIC_STRING::Character),
            std::to_string(bought.characterId), std::string(Define::ANALYTIC_STRING::Money), bought.price,
            bought.level, bought.coinsBefore, bought.coinsAfter, {});
    });
}

// Registration and the stages' template lists both go through this function, which keeps their
// paths equal.
std::string LevelTemplatePath(const std::string& levelName) {
    return "Levels/" + levelName;
}

void RegisterGameScenes(const GameContent& content, GameServices services, uint64_t seed) {
    engine::SceneManager::Register(std::string(Define::SCENE_NAME::Init),
                                   [&content, services, seed] { BuildInit(content, services, seed); });
    engine::SceneManager::Register(std::string(Define::SCENE_NAME::Home),
                                   [&content] { HomeBuilder::Build(content); });
    auto library = std::make_shared<LevelLibrary>(content.levelsDir, content.enemyKinds, content.stages);
    for (int n = 0; n < StageList::kStageScenes; ++n) {
        const auto& levels = content.stages.stages.at(n);
        std::vector<std::string> templates;
        for (const std::string& level : levels)
            templates.push_back(LevelTemplatePath(level));
        engine::SceneManager::Register(
            std::string(Define::SCENE_NAME::Game) + std::to_string(n),
            [&content, templates, n] { StageBuilder::Build(templates, content, content.ThemeOf(n)); });
        for (const std::string& level : levels)
            engine::Resources::Register(LevelTemplatePath(level), [&content, library, level, n] {
                const engine::Result<LevelMap>& read = library->Get(level);
                if (!read) return LevelBuilder::Unplayable(level, read.Error());
                return LevelBuilder::Build(*read, content.enemyKinds, BossOf(content, n), content.ThemeOf(n));
            });
    }
    GameplayTemplates::Register();
    UIHelper::RegisterPopups(GamePopups());
}

}  // namespace game
