/*
 * Takes OnGameManager through its transitions and checks what reaches the subscribers, the
 * analytics service, the progress record and the stored file. MakeSession builds a manager whose
 * stage has the given number of levels; the level itself is placed in the manager's first frame,
 * so what a test sets before that frame affects the placing. Progress lives in the DataManager and
 * not in the session, which is why tests can preset it even before the session exists. Subscribers
 * are told in the order they were added, here the player and then the panel.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/GunsConfig.h"
#include "game/gameplay/OnGameManager.h"

#include <filesystem>

using namespace game;
using gametest::GameTest;

namespace {

// Records the notifications it gets, into a log shared by all spies so their order shows.
struct SpySubscriber : IGameSubscriber {
    std::string name;
    // Not owned; the log must outlive the spy.
    std::vector<std::string>* log;
    SpySubscriber(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Note(const char* what) { log->push_back(name + "." + what); }
    void GamePrepare() override { Note("GamePrepare"); }
    void GameStart() override { Note("GameStart"); }
    void GameRevival() override { Note("GameRevival"); }
    void GamePause() override { Note("GamePause"); }
    void GameResume() override { Note("GameResume"); }
    void GameOver() override { Note("GameOver"); }
    void GameCompleted() override { Note("GameCompleted"); }
};

class SessionTest : public GameTest {
protected:
    std::vector<std::string> log;
    SpySubscriber panel{"panel", &log}, player{"player", &log};
    // Belongs to the engine's scene, so the fixture does not delete it.
    OnGameManager* session = nullptr;

    void MakeSession(int levels) {
        // Each entry of the level list names this one template: the tests care about how many
        // levels a stage has, not what is in them.
        engine::Resources::Register("Levels/test", [] { return engine::GameObject::Create("level"); });
        session = engine::GameObject::Create("OnGameManager")->AddComponent<OnGameManager>();
        // Filled after AddComponent but still in time, because the level is placed only in the
        // first frame.
        session->listLevelTemplates.assign(levels, "Levels/test");
        session->AddSubcriber(&player);
        session->AddSubcriber(&panel);
    }
};

TEST_F(SessionTest, PrepareBeforePlacingNotifiesAfterPlacingAndLaterPrepareNextFrame) {
    MakeSession(3);
    EXPECT_EQ(session->game_State, GAME_STATE::GAME_COMPLETE) << "nothing acts before the first prepare";
    session->GamePrepare();  // before the session's first frame: the level is not placed yet
    EXPECT_TRUE(log.empty());
    // This frame places the level and then delivers the prepare that was asked for too early.
    Frames(1);
    EXPECT_TRUE(session->isLoaded);
    EXPECT_NE(session->transform().Find("level"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"player.GamePrepare", "panel.GamePrepare"}));

    log.clear();
    // With the level already placed the notification still waits for the next frame, so a caller
    // cannot expect subscribers to be ready when GamePrepare returns.
    session->GamePrepare();
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"player.GamePrepare", "panel.GamePrepare"}));
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"game_prepare", "game_prepare"}));
}

TEST_F(SessionTest, GuardsIgnoreRepeatedAndRefusedTransitions) {
    MakeSession(3);
    Frames(1);
    session->GameOver();
    EXPECT_TRUE(log.empty()) << "a death before the first prepare is ignored";
    session->GamePrepare();
    Frames(1);
    log.clear();

    session->GameStart();
    // Kept to show that a second GameStart a second later does not restart the clock that play
    // time is measured from.
    float started = session->startTime;
    Seconds(1);
    session->GameStart();  // already playing: neither clock moves
    EXPECT_EQ(session->startTime, started);
    session->GamePause();
    session->GamePause();
    session->GameResume();
    session->GameResume();
    session->GameOver();
    session->GameOver();
    session->GameRevival();
    session->GameRevival();
    // Each doubled call leaves one notification per subscriber: five accepted transitions for two
    // subscribers give ten entries.
    EXPECT_EQ(log, (std::vector<std::string>{"player.GameStart", "panel.GameStart", "player.GamePause",
                                             "panel.GamePause", "player.GameResume", "panel.GameResume",
                                             "player.GameOver", "panel.GameOver", "player.GameRevival",
                                             "panel.GameRevival"}));
    session->game_State = GAME_STATE::GAME_COMPLETE;  // as the level controller sets it
    log.clear();
    session->GameOver();
    EXPECT_TRUE(log.empty());
}

TEST_F(SessionTest, PlayStageTimeTruncatesGameSecondsSinceLastStart) {
    MakeSession(3);
    Frames(1);
    session->GamePrepare();
    session->GameStart();
    // 774 frames of 1/60 s. The reported time is 12, where rounding would give 13.
    Seconds(12.9);
    session->GameOver();
    ASSERT_EQ(analytics.events.back().name, "play_stage");
    EXPECT_EQ(analytics.events.back().Int("time"), 12);
    EXPECT_EQ(analytics.events.back().Int("stage"), 0);
    EXPECT_EQ(analytics.events.back().Int("level"), 0);
    // The order is part of the check: game_over is logged directly before play_stage.
    EXPECT_EQ(analytics.events[analytics.events.size() - 2].name, "game_over");
}

TEST_F(SessionTest, CompletingLastLevelOfStageAdvancesToNextStage) {
    MakeSession(5);
    Frames(1);
    OnGameData& p = Progress();
    // The last level of a five-level stage: index 4 of stage 2, which is level 2 * 5 + 4 = 14
    // overall.
    p.CurrentStage = 2;
    p.CurrentLevelOnStage = 4;
    p.CurrentLevel = 14;
    // Deliberately behind CurrentLevel. The result of 15 shows that ClearedLevel follows the level
    // just won; adding one to the old value would give 11.
    p.ClearedLevel = 10;
    p.ClearedMaxLevel = 14;
    DataManager::instance()->userData.isActiveTransformSkill = true;
    session->game_State = GAME_STATE::GAME_COMPLETE;
    session->GameCompleted();
    EXPECT_EQ(p.CurrentStage, 3);
    EXPECT_EQ(p.CurrentLevelOnStage, 0);
    EXPECT_EQ(p.ClearedLevel, 15);
    EXPECT_EQ(p.CurrentLevel, 15);
    EXPECT_EQ(p.ClearedMaxLevel, 15);
    EXPECT_EQ(p.ClearedStage, 3) << "a won stage counts as cleared, for the characters that ask for it";
    EXPECT_FALSE(DataManager::instance()->userData.isActiveTransformSkill);
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round with fewer than
    // two events.
    ASSERT_GE(analytics.events.size(), 2u);
    const auto& win = analytics.events[analytics.events.size() - 2];
    EXPECT_EQ(win.name, "game_win");
    EXPECT_EQ(win.Int("stage"), 2) << "reported with the values before the advance";
    EXPECT_EQ(win.Int("level"), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"player.GameCompleted", "panel.GameCompleted"}));
}

TEST_F(SessionTest, CompletingInsideAStageKeepsTheStageAndFirstLevelResetsPicks) {
    OnGameData& p = Progress();
    // Set before the session's first frame, which places level 0 of the stage and resets the
    // picks. Nothing was paid for here, so both weapons fall to 0, while the support pick returns
    // to -1.
    p.gunPick = 2;
    p.swordPick = 1;
    p.supportPick = 3;
    MakeSession(3);
    Frames(1);
    EXPECT_EQ(p.gunPick, 0);
    EXPECT_EQ(p.swordPick, 0);
    EXPECT_EQ(p.supportPick, -1);
    session->GameCompleted();
    // Winning level 0 of 3 moves only the level on the stage, to 1; the stage changes after the
    // last level alone.
    EXPECT_EQ(p.CurrentStage, 0);
    EXPECT_EQ(p.CurrentLevelOnStage, 1);
    EXPECT_EQ(p.ClearedMaxLevel, 1);
    EXPECT_EQ(p.ClearedStage, 0);
}

// A weapon level bought in the home screen is paid for: only the levels a stage handed out for free (the
// pick-item popup's gun card) go back when the next stage's first level is placed.
TEST_F(SessionTest, AStagesFirstLevelKeepsTheWeaponLevelsPaidFor) {
    OnGameData& p = Progress();
    GunsConfig::RaisePaidLevel(WEAPON_TYPE::Sword);
    GunsConfig::RaisePaidLevel(WEAPON_TYPE::Sword);
    GunsConfig::RaisePaidLevel(WEAPON_TYPE::Gun);
    p.gunPick = 3;  // a free card on top of the bought level
    MakeSession(3);
    // Placing the first level brings each pick back to its paid level: the gun falls from 3 to 1,
    // the sword stays at 2.
    Frames(1);
    EXPECT_EQ(p.swordPick, 2);
    EXPECT_EQ(p.gunPick, 1) << "the free card goes, the bought level stays";
    EXPECT_EQ(GunsConfig::PaidLevel(WEAPON_TYPE::Gun), 1);
}

// A desktop session may end in a crash: each level result reaches storage at once, before the subscribers
// move on, so a crash afterwards costs nothing that was won.
TEST_F(SessionTest, EachLevelResultIsSavedBeforeTheSubscribersHearOfIt) {
    struct Case {
        const char* what;
        bool won;
        int storedLevel;
    };
    const Case cases[] = {
        {"a won level", true, 1},
        {"a lost level", false, 0},
    };
    // Saving needs loaded records, and without a save the reader below would find no file.
    LoadRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's file and progress, so that a stored level can only come from
        // this case's save.
        std::filesystem::remove(dir / UserData::FileName());
        Progress() = OnGameData{};
        MakeSession(3);
        session->GameStart();
        // Stays -1 if the reader is not called or finds no loadable file, which keeps a missing
        // save apart from the lost level's stored 0.
        int storedWhenTold = -1;
        // Loads the file from inside the notification itself, so it sees only what was saved
        // before the subscribers were told.
        struct Reader : SpySubscriber {
            using SpySubscriber::SpySubscriber;
            std::filesystem::path dir;
            int* stored = nullptr;
            void Read() {
                UserData saved;
                if (UserData::Load(saved, dir).status == LoadResult::Status::Loaded)
                    *stored = saved.onGameData.CurrentLevel;
            }
            void GameCompleted() override { Read(); }
            void GameOver() override { Read(); }
        } reader{"reader", &log};
        reader.dir = dir;
        reader.stored = &storedWhenTold;
        session->AddSubcriber(&reader);
        if (c.won)
            session->GameCompleted();
        else
            session->GameOver();
        EXPECT_EQ(storedWhenTold, c.storedLevel);
        // The reader lives for one pass of the loop, so the session must let go of its pointer
        // before the pass ends.
        session->RemoveSubcriber(&reader);
        // Destruction completes with the next frame; the next case then starts with its own
        // session only.
        engine::GameObject::Destroy(&session->gameObject());
        Frames(1);
    }
}

// A record from a build with longer stages (or edited by hand) must not leave the player without a level.
TEST_F(SessionTest, AStoredLevelPastTheStageListPlaysTheStagesLastLevel) {
    // Three levels have the indexes 0 to 2, so 7 is brought down to 2, and the corrected value is
    // written back to the progress record.
    Progress().CurrentLevelOnStage = 7;
    MakeSession(3);
    session->GamePrepare();
    Frames(1);
    EXPECT_EQ(Progress().CurrentLevelOnStage, 2);
    EXPECT_EQ(session->transform().GetChildCount(), 1);
    // One GamePrepare each for the player and the panel: the corrected level starts like any
    // other.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SessionTest, FailingSubscriberStopsTheWalk) {
    struct Throwing : SpySubscriber {
        using SpySubscriber::SpySubscriber;
        void GameStart() override { throw std::runtime_error("subscriber failed"); }
    } thrower{"thrower", &log};
    MakeSession(3);
    // Put in front of the player and the panel directly, as AddSubcriber would place it behind
    // them. The exception leaves GameStart before the panel is reached.
    session->gameSubcribers.insert(session->gameSubcribers.begin(), &thrower);
    Frames(1);
    EXPECT_THROW(session->GameStart(), std::runtime_error);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.GameStart"), 0);
}

TEST_F(SessionTest, NewestSessionManagerReplacesTheOlderOneAcrossASceneLoad) {
    engine::SceneManager::Register("StageA",
                                   [] { engine::GameObject::Create("A")->AddComponent<OnGameManager>(); });
    engine::SceneManager::Register("StageB",
                                   [] { engine::GameObject::Create("B")->AddComponent<OnGameManager>(); });
    engine::SceneManager::LoadScene("StageA");
    Frames(1);
    OnGameManager* first = OnGameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().GetName(), "A");
    engine::SceneManager::LoadScene("StageB");
    Frames(2);
    auto live = engine::FindObjectsOfType<OnGameManager>(true);
    // Here the newcomer wins: the older manager must be gone, not merely hidden behind Instance().
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->gameObject().GetName(), "B");
    EXPECT_EQ(OnGameManager::Instance(), live[0]);
}

}  // namespace
