/*
 * Runs a console behind a password panel that jumps to a level, grants money and items, sets the
 * admin and frame-rate switches and wipes the data. Configure supplies the password, the level
 * counts and the restart hook, which the handlers read when tapped, so it has to run before the
 * popup is used. Typed places pass through JumpTarget before any progress is written. The changes
 * go to DataManager first, and whichever bar or panel exists is then refreshed. Closing costs a
 * rewarded video unless the admin switch is on.
 */
#include "game/ui/home/AdminPopup.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/base/Log.h"
#include "game/catalogue/GameConfigs.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/SupportItem.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticHelper.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/UiBuild.h"
#include "game/ui/game/GamePanel.h"
#include "game/ui/game/TopBarManager.h"
#include "game/ui/home/OnOffSwitch.h"
#include "game/util/LocalizedText.h"

namespace game {
namespace {

// Kept in the game context and not in the popup, so the setup and the "already said" flag outlast
// any single popup.
struct ConsoleState {
    AdminPopup::Setup setup;
    bool lockedSaid = false;
};

ConsoleState& Console() {
    return GameContext<ConsoleState>();
}

/// Whether the typed text is the password, in a time that depends on the lengths only, never on how much
/// of it matches: a tester's device must not leak the password one character at a time.
bool IsPassword(const std::string& typed, const std::string& password) {
    // The longer length sets the number of rounds, and the shorter text is padded with zeros. A
    // length difference already starts diff at 1, so a typed text that differs from the password
    // by trailing zero bytes alone still fails.
    const size_t n = std::max(typed.size(), password.size());
    unsigned diff = typed.size() == password.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
        const unsigned char b = i < password.size() ? static_cast<unsigned char>(password[i]) : 0;
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

// The whole text has to be a number that fits an int: "12" gives 12, while "", "12a", " 5", "+5"
// and "99999999999" give nothing. "-3" is accepted here and left for the caller to refuse.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Both values count from 0, as progress stores them; the console's fields count from 1.
struct Place {
    int stage = 0;
    int levelOnStage = 0;
};

/// The stored, 0-based place the console's 1-based fields name, or why there is none. Everything is
/// checked before anything is stored: a stage or level below 1 names no scene, and a level past its
/// stage's list has no map, and either would leave a progress that no later launch can load.
/// Why a jump is refused: a text key and what fills it.
struct Refusal {
    std::string key;
    std::vector<std::string> args;
};

// Fills refusal just when it returns nothing. Typed "2" and "3" give stage 1, level 2, which
// passes if that stage's scene lists at least three levels; with two levels the refusal carries
// "2" and "2", the typed stage and its level count.
std::optional<Place> JumpTarget(const std::string& stageText, const std::string& levelText,
                                const std::vector<int>& levelCounts, Refusal& refusal) {
    const std::optional<int> stage = WholeNumber(stageText);
    const std::optional<int> level = WholeNumber(levelText);
    if (!stage || !level) {
        refusal = {"ADMIN_WHOLE_NUMBERS", {}};
        return std::nullopt;
    }
    if (*stage < 1 || *level < 1) {
        refusal = {"ADMIN_FROM_ONE", {}};
        return std::nullopt;
    }
    const Place place{*stage - 1, *level - 1};
    const int scene = GlobalConfig::StageSceneNumber(place.stage);
    // levelCounts is indexed by scene number, not by stage. A scene beyond its end counts as
    // having 0 levels, so the check below refuses every level there.
    const int levels = scene < static_cast<int>(levelCounts.size()) ? levelCounts[scene] : 0;
    if (place.levelOnStage >= levels) {
        refusal = {"ADMIN_NO_SUCH_LEVEL", {stageText, std::to_string(levels)}};
        return std::nullopt;
    }
    return place;
}

}  // namespace

// Replaces the whole setup, so a field left out goes back to its default.
void AdminPopup::Configure(Setup setup) {
    Console().setup = std::move(setup);
}

void AdminPopup::PopupAwake() {
    // The lock goes up at every awake, whatever state the template had; OnOkButtonCLicked takes it
    // down.
    if (panelPass) panelPass->SetActive(true);
    if (btnClose) btnClose->onClick.AddListener([this] { OnCloseAdminHackButtonClicked(); });
    if (btnResetGame) btnResetGame->onClick.AddListener([this] { OnResetGameButtonClicked(); });
    if (btnGoto) btnGoto->onClick.AddListener([this] { OnGotoStageButtonClicked(); });
    if (btnHackMoney) btnHackMoney->onClick.AddListener([this] { OnHackMoneyButtonClicked(); });
    if (btnHackItems) btnHackItems->onClick.AddListener([this] { OnHackItemsButtonClicked(); });
    if (btnHackSkills) btnHackSkills->onClick.AddListener([this] { OnHackSkillsButtonClicked(); });
    // Both fields share one handler because the go-to caption names stage and level together.
    for (const engine::Ref<engine::InputField>& field : {tbStage, tbLevelOnStage})
        if (field)
            field->onValueChanged.AddListener([this](const std::string& val) { OnStageChangeValue(val); });
    const OnGameData& progress = DataManager::Progress();
    if (tbStage) tbStage->SetText(std::to_string(progress.CurrentStage + 1));
    if (tbLevelOnStage) tbLevelOnStage->SetText(std::to_string(progress.CurrentLevelOnStage + 1));
    const AdminData& admin = DataManager::instance()->globalData.admin;
    // Ties a switch to its stored value: a change repaints it first and then runs the given
    // action. The listener keeps the raw toggle pointer, which holds because the listener belongs
    // to that same toggle.
    const auto wire = [](engine::Toggle* toggle, bool stored, std::function<void(bool)> changed) {
        if (!toggle) return;
        toggle->onValueChanged.AddListener([toggle, changed = std::move(changed)](bool on) {
            ShowSwitch(toggle->gameObject(), on, {});
            changed(on);
        });
        toggle->SetIsOn(stored);
        // Painted here as well, so the look is right even if SetIsOn reports no change because the
        // toggle already had that value.
        ShowSwitch(toggle->gameObject(), stored, {});
    };
    wire(tgAdmin.Get(), admin.isAdmin, [this](bool on) { OnAdminToggleValueChanged(on); });
    wire(tgFPS.Get(), admin.isShowFPS, [this](bool on) { OnFPSToogleValueChange(on); });
    if (btnOK) btnOK->onClick.AddListener([this] { OnOkButtonCLicked(); });
    ConsoleState& console = Console();
    // Logged once per game context, however often the popup is opened.
    if (console.setup.password.empty() && !console.lockedSaid) {
        console.lockedSaid = true;
        engine::Log::Info(
            "Admin console: the adminPassword setting is empty, so the console cannot be unlocked");
    }
}

void AdminPopup::OnOkButtonCLicked() {
    const std::string& password = Console().setup.password;
    // An empty password must stop here: compared with an empty field it would match and open the
    // console.
    if (!tbPass || password.empty()) return;
    if (IsPassword(tbPass->text(), password) && panelPass) panelPass->SetActive(false);
}

void AdminPopup::OnStageChangeValue(const std::string&) {
    if (!txtGoto) return;
    LocalizedText::Show(
        *txtGoto, "GO_TO_STAGE_LEVEL",
        {tbStage ? tbStage->text() : std::string(), tbLevelOnStage ? tbLevelOnStage->text() : std::string()});
    // A refusal speaks of the earlier input, so it is cleared as soon as either field changes.
    Notice("");
}

void AdminPopup::OnGotoStageButtonClicked() {
    Refusal refusal;
    const std::optional<Place> place =
        JumpTarget(tbStage ? tbStage->text() : "", tbLevelOnStage ? tbLevelOnStage->text() : "",
                   Console().setup.levelCounts, refusal);
    // A refused jump returns before the first write, leaving progress and the tried character as
    // they were.
    if (!place) {
        Notice(refusal.key, refusal.args);
        return;
    }
    // The level trial and the tried character are dropped, so the jump starts as ordinary play.
    GameConfigs::instance()->isTryLevel = false;
    SoundManager::instance()->PlayGameButton();
    DataHelper::SetInt(DataManager::instance()->userData.items, Define::CHARACTER::Try, 0);
    OnGameData& progress = DataManager::Progress();
    // The new place is stored before GetExactlyLevel is asked for the scene's number, and
    // GamePrepare is handed to the fade as its callback.
    progress.CurrentStage = place->stage;
    progress.CurrentLevelOnStage = place->levelOnStage;
    FadePanel::instance()->FadeOutInScene(
        std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel()),
        [] { OnGameManager::Instance()->GamePrepare(); });
}

void AdminPopup::OnHackMoneyButtonClicked() {
    // The money is stored first: it counts even where no bar exists, and the count-up below runs
    // to the new amount.
    DataManager::instance()->userData.Currency += kHackMoney;
    TopBarManager* bar = TopBarManager::existing();
    if (!bar) return;
    if (btnHackMoney) {
        const engine::Vec2 from = ui::CanvasPointOf(btnHackMoney->gameObject());
        bar->MoneyEffect({from.x, from.y, 0}, {2, 2, 1});
    }
    bar->UpdateCurrencyText(true);
}

void AdminPopup::OnHackItemsButtonClicked() {
    // The SupportItem is a temporary built from the config and dropped after Add, so the charges
    // have to land in the stored count, not in the object.
    for (const SupportItemConfig& config : GlobalConfig::instance()->supportItems)
        SupportItem(config).Add([](bool) {}, kHackItems);
    // Every gun shares one stored count, so it grows by the hack once per gun.
    for (GunItem& gun : GunsConfig::instance()->guns)
        gun.Add([](bool) {}, kHackItems);
    // Refreshed after all the grants so that the panel shows the final counts.
    if (GamePanel* panel = GamePanel::existing()) {
        panel->SetupGunUI();
        panel->SetupSupportUI();
    }
}

void AdminPopup::OnHackSkillsButtonClicked() {
    // The game has no hero skills: the hook only says which character it would serve.
    if (!GamePanel::existing()) return;
    auto& items = DataManager::instance()->userData.items;
    const int tried = DataHelper::GetInt(items, Define::CHARACTER::Try);
    // A tried character goes before the selected one: tried 4 and selected 2 give 4, tried 0 and
    // selected 2 give 2.
    const int played = tried > 0 ? tried : DataHelper::GetInt(items, Define::CHARACTER::Selected);
    engine::Log::Info("Admin console: no hero skill to set up for character " + std::to_string(played));
}

// The two copies must change together: PopupAwake restores the switch from the stored one, while
// closing this popup and the reward shortcuts read the one in GlobalConfig.
void AdminPopup::OnAdminToggleValueChanged(bool isOn) {
    DataManager::instance()->globalData.admin.isAdmin = isOn;
    GlobalConfig::instance()->isAdmin = isOn;
}

// Stored for the next awake and applied at once.
void AdminPopup::OnFPSToogleValueChange(bool isOn) {
    DataManager::instance()->globalData.admin.isShowFPS = isOn;
    GlobalConfig::instance()->ToggleFPS(isOn);
}

void AdminPopup::OnResetGameButtonClicked() {
    // The data goes before the restart, so the boot doesn't start from the old progress. Without a
    // restart hook the deletion still happens and the popup stays open.
    DataManager::instance()->DeleteData();
    if (const auto& restart = Console().setup.restartFromBoot) restart();
}

// An admin closes at once. Otherwise the popup closes after the reward, or when no video is
// available, so a missing video can't trap the player; any other result leaves it open for another
// try.
void AdminPopup::OnCloseAdminHackButtonClicked() {
    if (GlobalConfig::instance()->isAdmin) {
        Close();
        return;
    }
    AnalyticHelper::LogEvent("reward_hack_request");
    const engine::Ref<AdminPopup> self = this;
    AdsManager::Instance()->ShowRewardedAds(
        [self] {
            AnalyticHelper::LogEvent("reward_hack_complete");
            if (self) self->Close();
        },
        [self](ShowAdsResult result) {
            // Other results log no failure and keep the popup open.
            if (result != ShowAdsResult::AdsNotAvailable) return;
            AnalyticHelper::LogEvent("reward_hack_fail");
            if (self) self->Close();
        },
        "unlock_character", GlobalConfig::GetLevelForLog(), false);
}

void AdminPopup::Notice(const std::string& key, std::vector<std::string> args) {
    if (!txtNotice) return;
    LocalizedText::Show(*txtNotice, key, std::move(args));
    // An empty key means "no notice": the text is wiped after Show, so nothing Show may have
    // written for that key remains.
    if (key.empty()) txtNotice->text.clear();
}

}  // namespace game
