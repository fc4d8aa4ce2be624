// The home screen's small popups as a player meets them: the settings switches heard at once and kept
// over a restart, the update popup a newer published version brings (forced or not), the end of the
// tutorial, and the back key's quit question on the home screen.
#include <array>
#include <fstream>
#include <memory>

#include "HomeFixture.h"
#include "adapters/FileRemoteConfigService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Vibration.h"
#include "game/core/GlobalData.h"
#include "game/core/UserData.h"
#include "game/services/audio/MusicPlayer.h"
#include "game/services/audio/SoundManager.h"
#include "game/services/audio/VibrationManager.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/home/ExitPopUp.h"
#include "game/ui/home/SettingPopup.h"
#include "game/ui/home/TutorialFinishPopup.h"
#include "game/ui/home/UpdatePopup.h"

using namespace game;

namespace ingametest {
namespace {

// Looks at every channel, because the caller does not know which one an effect was given.
bool AnyEffectPlays() {
    for (int c = 0; c < SoundManager::kChannels; ++c)
        if (SoundManager::instance()->IsPlaying(c)) return true;
    return false;
}
/// Whether an effect asked for now is heard.
bool Sounds() {
    // An effect already running counts too. A false result therefore means that all channels are
    // idle, not merely that the new shot was refused.
    SoundManager::instance()->PlayShoot();
    return AnyEffectPlays();
}
/// Whether a heavy vibration asked for now reaches the device.
bool Vibrates() {
    // The list of requests only grows during a check, so comparing its size before and after tells
    // this request from earlier ones.
    const size_t before = engine::Vibration::requests().size();
    VibrationManager::VibrateHeavy();
    return engine::Vibration::requests().size() > before;
}

class SmallPopupsTest : public HomeScreenTest {
protected:
    /// The null audio device keeps playback state, so that a test can hear what plays.
    engine::AudioSystem audio;

    // The pattern is set through a static call and one test replaces it with a bad one. Since a
    // new fixture is built for each test, setting it here gives every test the shipped pattern
    // again.
    SmallPopupsTest() { AppHelper::SetStoreUrlPattern(gametest::ShippedContent().settings.storeUrlPattern); }

    void OpenSettings() {
        Tap(Home()->btnSetting);
        Seconds(0.5);
        ASSERT_NE(SettingPopup::instance(), nullptr) << "the settings button opened no settings popup";
    }
    // The key is only queued, so time has to run before its effect can be checked. Half a second
    // also covers a popup opening or closing.
    void BackKey() {
        engine::Input::QueueKeyTap(engine::Key::Escape);
        Seconds(0.5);
    }
    // The running settings, as opposed to the stored ones, which the tests load from `dir` into a
    // record of their own.
    static SettingData& Switches() { return DataManager::instance()->globalData.setting; }
    static std::string Label(const engine::Ref<engine::Button>& button) {
        auto* text = button->gameObject().GetComponentInChildren<engine::Text>();
        return text ? text->text : "<none>";
    }
};

// Each switch: its button, where it is stored, and whether its player is heard (or felt) right now.
struct SwitchCase {
    const char* name;
    // Pointers to members let one loop drive all three switches: `popup.*s.button` picks the
    // button of the popup open now, and `Switches().*s.stored` the matching flag. `heard` is a
    // plain function pointer, so its lambdas cannot capture anything.
    engine::Ref<engine::Button> SettingPopup::*button;
    bool SettingData::*stored;
    bool (*heard)();
};

// The music check only observes, while the sound and vibration checks make a new request each time
// they are called.
const SwitchCase kSwitches[] = {
    {"music", &SettingPopup::btnMusic, &SettingData::isMusicOn,
     [] { return MusicPlayer::instance()->IsPlaying(); }},
    {"sound", &SettingPopup::btnSound, &SettingData::isSoundOn, [] { return Sounds(); }},
    {"vibration", &SettingPopup::btnVibrate, &SettingData::isVibrate, [] { return Vibrates(); }},
};

TEST_F(SmallPopupsTest, EachSettingsSwitchSilencesItsPlayerAtOnceAndIsStoredAtOnce) {
    StartAt(0, 1);
    Boot();
    GoHome();
    OpenSettings();
    // Each switch goes through the same steps: on and heard, tapped, then off in the running
    // settings, on the label, in the player and on disk. The check before the tap matters, since a
    // player that was silent all along would pass the one after it.
    for (const SwitchCase& s : kSwitches) {
        SettingPopup& popup = *SettingPopup::instance();
        EXPECT_EQ(Label(popup.*s.button), "ON") << s.name;
        EXPECT_TRUE(s.heard()) << s.name << " is heard before it is switched off";
        Tap(popup.*s.button);
        EXPECT_FALSE(Switches().*s.stored) << s.name;
        EXPECT_EQ(Label(popup.*s.button), "OFF") << s.name;
        EXPECT_FALSE(s.heard()) << s.name << " is still heard after it was switched off";
        GlobalData stored;
        // Read back from disk while the popup is still open and without the test saving anything,
        // so the tap itself must have written the file.
        GlobalData::Load(stored, dir);
        EXPECT_FALSE(stored.setting.*s.stored) << s.name << " was not stored at once";
    }
    EXPECT_GE(engine::Vibration::cancels(), 1) << "switching vibration off stops a running one";
    Tap(SettingPopup::instance()->btnClose);
    Seconds(0.5);
    EXPECT_EQ(SettingPopup::instance(), nullptr);
}

TEST_F(SmallPopupsTest, SwitchesStoredOffStartTheGameSilentAndShowOffUntilSwitchedBackOn) {
    StartAt(0, 1);
    // Stored before Boot so that the game finds the switches off when it starts, as after a
    // restart. The save is asserted, because without the file the game would start with other
    // settings.
    GlobalData global;
    global.IsFirstOpen = false;
    global.setting = {.isSoundOn = false, .isMusicOn = false, .isVibrate = false};
    ASSERT_TRUE(global.Save(dir).ok);
    Boot();
    GoHome();
    OpenSettings();
    for (const SwitchCase& s : kSwitches) {
        SettingPopup& popup = *SettingPopup::instance();
        EXPECT_EQ(Label(popup.*s.button), "OFF") << s.name;
        EXPECT_EQ((popup.*s.button)->gameObject().GetComponent<engine::Image>()->color, popup.offColor)
            << s.name;
        // Checked before the first tap: the stored value must already hold the player silent, not
        // just colour the button.
        EXPECT_FALSE(s.heard()) << s.name;
        Tap(popup.*s.button);
        EXPECT_TRUE(Switches().*s.stored) << s.name;
        EXPECT_EQ(Label(popup.*s.button), "ON") << s.name;
        EXPECT_TRUE(s.heard()) << s.name << " is not heard at once after it was switched on";
    }
}

TEST_F(SmallPopupsTest, MusicSwitchedOnResumesOnlyTheTrackTheGameHadPlaying) {
    StartAt(0, 1);
    Boot();
    GoHome();
    MusicPlayer& music = *MusicPlayer::instance();
    // The game's own pause has to be remembered apart from the switch. Off and on again then
    // restores the state before the tap, which here is paused; in the test above, with no such
    // pause, the music is heard again after switching on.
    music.PauseMusic();
    OpenSettings();
    Tap(SettingPopup::instance()->btnMusic);
    Tap(SettingPopup::instance()->btnMusic);
    EXPECT_TRUE(Switches().isMusicOn);
    EXPECT_FALSE(music.IsPlaying()) << "the game had paused the track: the switch must not start it";
}

// A newer version is published; the forced update leaves no way past the popup but the store.
struct UpdateCase {
    const char* name;
    bool forced;
    bool tapUpdate;  ///< else the close button
};
// Lets the test framework print a case by its name when it fails, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const UpdateCase& c) {
    return out << c.name;
}

class UpdatePopupTest : public SmallPopupsTest, public ::testing::WithParamInterface<UpdateCase> {
protected:
    std::unique_ptr<FileRemoteConfigService> remote;
    // Must be called before Boot, so that the game starts with this service. `services` gets only
    // a raw pointer; the fixture member keeps the object alive.
    void Publish(const std::string& version, bool forced) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when the service opens it. For "0.3" and true it reads {"Versioning": {"ForceUpdate":
        // true, "LastVersion": "0.3"}}.
        std::ofstream(dir / "remote.json")
            << R"({"Versioning": {"ForceUpdate": )" << (forced ? "true" : "false") << R"(, "LastVersion": ")"
            << version << R"("}})";
        remote = std::make_unique<FileRemoteConfigService>(dir / "remote.json");
        services.remoteConfig = remote.get();
    }
};

TEST_P(UpdatePopupTest, OpensAfterTheFirstSceneAndLeadsToTheStorePage) {
    const UpdateCase& c = GetParam();
    // The running version is 0.2.1, as the test of the same version shows, so 0.3 counts as newer.
    Publish("0.3", c.forced);
    StartAt(0, 1);
    Boot();
    UpdatePopup* popup = UpdatePopup::instance();
    ASSERT_NE(popup, nullptr) << "a newer published version brought no update popup";
    EXPECT_EQ(Shown(popup->btnClose), !c.forced);
    EXPECT_TRUE(Shown(popup->btnUpdate));
    BackKey();
    EXPECT_NE(UpdatePopup::instance(), nullptr) << "the back key is not a way past the update popup";

    Tap(c.tapUpdate ? popup->btnUpdate : popup->btnClose);
    Seconds(0.5);
    EXPECT_EQ(UpdatePopup::instance(), nullptr);
    const std::vector<std::string> store{"https://store.example.com/app?id=com.studio.assassin"};
    // Compares the whole list: updating opens exactly one page and closing opens none.
    EXPECT_EQ(engine::Application::openedUrls(), c.tapUpdate ? store : std::vector<std::string>{});
    EXPECT_TRUE(Waiting()) << "the level is there to play once the popup has gone";
}

// Forced and closed is left out, since a forced popup shows no close button to tap.
INSTANTIATE_TEST_SUITE_P(Versions, UpdatePopupTest,
                         ::testing::Values(UpdateCase{"OfferedThenClosed", false, false},
                                           UpdateCase{"OfferedThenUpdated", false, true},
                                           UpdateCase{"ForcedThenUpdated", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdatePopupTest, TheSameVersionOrAStoreAddressThatIsNotAWebAddressOpensNothing) {
    // Published as forced, to show that the flag alone brings no popup when the version is not
    // newer.
    Publish("0.2.1", true);
    StartAt(0, 1);
    Boot();
    EXPECT_EQ(UpdatePopup::instance(), nullptr) << "the running version is the newest";

    AppHelper::SetStoreUrlPattern("file:///etc/passwd?id={0}");
    // Opened by hand, because the published version gives the game no reason to show it.
    UIHelper::ShowPopUp("UpdatePopup");
    Seconds(0.5);
    Tap(UpdatePopup::instance()->btnUpdate);
    EXPECT_TRUE(engine::Application::openedUrls().empty()) << "only http(s) addresses reach the opener";
}

// The tutorial's end: with its button it starts the progress again and goes home; without, a touch
// dismisses it and nothing else changes.
struct TutorialCase {
    const char* name;
    bool withButton;
};
std::ostream& operator<<(std::ostream& out, const TutorialCase& c) {
    return out << c.name;
}

class TutorialFinishTest : public SmallPopupsTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialFinishTest, ClosingIt) {
    const TutorialCase& c = GetParam();
    StartAt(2, 1);
    Boot();
    // Values other than 0 make both outcomes visible: the way with the button must bring them to
    // 0, the way without must leave them at 7.
    Progress().ClearedLevel = Progress().ClearedMaxLevel = 7;
    UIHelper::ShowPopUp("TutorialFinishPopup");
    TutorialFinishPopup* popup = TutorialFinishPopup::instance();
    ASSERT_NE(popup, nullptr);
    popup->Set("You are ready.", c.withButton);
    Seconds(0.5);
    EXPECT_EQ(Text(popup->message), "You are ready.");
    EXPECT_EQ(Shown(popup->_closeBtn), c.withButton);
    if (c.withButton) {
        Tap(popup->_closeBtn);
        ASSERT_TRUE(RunUntil(AtHome, 4)) << "closing the tutorial's end did not lead home";
        const OnGameData& p = Progress();
        // All five counters are compared at once. The extra parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        EXPECT_EQ((std::array{p.CurrentStage, p.CurrentLevelOnStage, p.CurrentLevel, p.ClearedLevel,
                              p.ClearedMaxLevel}),
                  (std::array{0, 0, 0, 0, 0}));
    } else {
        Tap(*popup->window.Get());
        Seconds(0.5);
        EXPECT_EQ(TutorialFinishPopup::instance(), nullptr) << "a touch dismisses the message";
        // Still stage 2 in scene "Game2": a touch closes the popup without the reset or the trip
        // home.
        EXPECT_EQ(Progress().CurrentStage, 2);
        EXPECT_EQ(Progress().ClearedMaxLevel, 7);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), "Game2");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialFinishTest,
                         ::testing::Values(TutorialCase{"WithItsButton", true},
                                           TutorialCase{"ByATouch", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallPopupsTest, TheBackKeyAsksToQuitOnlyOnABareHomeScreenAndNoOrBackAgainCloseTheQuestion) {
    StartAt(0, 1);
    Boot();
    BackKey();
    EXPECT_EQ(ExitPopUp::instance(), nullptr) << "in a level the back key asks nothing";

    GoHome();
    OpenSettings();
    // One press acts on the topmost popup only. The settings close and the quit question has to
    // wait for the next press, when nothing lies over the home screen.
    BackKey();
    EXPECT_EQ(SettingPopup::instance(), nullptr) << "the back key closes the settings";
    EXPECT_EQ(ExitPopUp::instance(), nullptr) << "...and only that";

    BackKey();
    ASSERT_NE(ExitPopUp::instance(), nullptr) << "the back key on the home screen asks whether to quit";
    Tap(ExitPopUp::instance()->noButton);
    Seconds(0.5);
    EXPECT_EQ(ExitPopUp::instance(), nullptr);
    BackKey();
    ASSERT_NE(ExitPopUp::instance(), nullptr);
    BackKey();
    EXPECT_EQ(ExitPopUp::instance(), nullptr) << "the back key again is no";
    // Checked after both ways of refusing, so neither the no button nor the second back press may
    // have asked for the end.
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(AtHome());
}

TEST_F(SmallPopupsTest, YesQuitsAndTheWayOutSavesTheRecords) {
    StartAt(0, 1, 1000);
    Boot();
    GoHome();
    // Changed only in memory, and different from the 1000 at the start, so finding 4321 on disk
    // proves that leaving wrote the record.
    DataManager::instance()->userData.Currency = 4321;
    BackKey();
    ASSERT_NE(ExitPopUp::instance(), nullptr);
    Tap(ExitPopUp::instance()->yesButton);
    EXPECT_TRUE(engine::Application::quitRequested());
    // The application's loop ends on the request and, like any way out, loses focus on its way.
    engine->SetFocus(false);
    UserData stored;
    UserData::Load(stored, dir);
    EXPECT_EQ(stored.Currency, 4321);
}

}  // namespace
}  // namespace ingametest
