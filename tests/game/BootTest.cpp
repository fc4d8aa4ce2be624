// The start-up road with the real scenes and data: records, analytics, the fade into the stage scene.
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/RecordCodec.h"
#include "game/gameplay/OnGameManager.h"
#include "game/scenes/SceneBuilders.h"
#include "game/ui/framework/FadePanel.h"

using namespace game;

namespace {

class BootTest : public gametest::GameTest {
protected:
    static const GameContent& Content() { return gametest::ShippedContent(); }
    // Only sets the boot going: the records are read and the stage scene is loaded over the frames
    // that follow, so callers must step the engine before they look at results.
    void Boot() {
        RegisterGameScenes(Content(), services);
        engine::SceneManager::LoadScene("Init");
    }
    /// Steps until the session manager of a stage scene was told to prepare, at most `limit` seconds.
    bool RunUntilPrepared(double limit = 5) {
        // Turns the limit into steps at 60 frames a second, so the default of 5 allows 300 frames.
        for (int i = 0; i < limit * 60; ++i) {
            Frames(1);
            // No session exists until a stage scene has loaded, and once it does it starts in
            // another state, hence both the null check and the state check.
            if (OnGameManager* s = FindSession(); s && s->game_State == GAME_STATE::GAME_PREPARE) return true;
        }
        return false;
    }
    static OnGameManager* FindSession() { return engine::FindObjectOfType<OnGameManager>(); }
    void Restart() {
        // The old engine is destroyed before the next is made. The record folder is left as it is,
        // which is what makes the following boot a second launch.
        engine.reset();
        analytics.events.clear();
        NewEngine();
    }
};

TEST_F(BootTest, FirstAndSecondLaunchRoads) {
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(engine->ActiveScene().GetName(), "Game0");
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"first_visit", "open_game", "game_prepare"}));
    EXPECT_EQ(analytics.events[2].Int("stage"), 0);
    EXPECT_EQ(analytics.events[2].Int("level"), 0);
    EXPECT_FALSE(DataManager::instance()->globalData.IsFirstOpen);

    engine->SetFocus(false);  // quitting: the only moment a desktop build saves
    EXPECT_TRUE(std::filesystem::exists(dir / "RmlsZUdsb2JhbERhdGE=.data"));
    EXPECT_TRUE(std::filesystem::exists(dir / "RmlsZVVzZXJEYXRh.data"));

    Restart();
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    // The stored record says the game has been opened before, so first_visit is missing this time.
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"open_game", "game_prepare"}));
}

TEST_F(BootTest, BootOpensTheSceneOfTheStoredStageAndPlacesItsLevel) {
    UserData saved;
    saved.onGameData.CurrentStage = 14;  // stage 14 plays in scene 3 + 14 % 9 = 8
    saved.onGameData.CurrentLevelOnStage = 2;
    ASSERT_TRUE(saved.Save(dir));
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(engine->ActiveScene().GetName(), "Game8");
    OnGameManager* session = FindSession();
    // The level list is indexed by the scene number, 8, while analytics still reports the stored
    // stage, 14.
    EXPECT_NE(session->transform().Find(Content().stages.stages[8][2]), nullptr);
    EXPECT_EQ(analytics.events.back().Int("stage"), 14);
    EXPECT_EQ(analytics.events.back().Int("level"), 2);
}

// No stored byte may stop the boot: a value of the wrong type, negative progress and a level past its
// stage's list each give way to what the game can play, and what is saved at quit is sound again.
TEST_F(BootTest, AHostileUserRecordStillBootsIntoAStageAndIsSavedSound) {
    // A damaged record with the scene and level the game must fall back to. Each record holds just
    // the field under test, so the others take their defaults.
    struct Case {
        const char* what;
        nlohmann::json user;
        const char* scene;
        int levelOnStage;
    };
    const Case cases[] = {
        {"an ownership counter stored as a boolean", {{"items", {{"CharacterItem 1", true}}}}, "Game0", 0},
        {"an ownership counter stored as text", {{"items", {{"CharacterItem 1", "1"}}}}, "Game0", 0},
        {"a negative stage", {{"onGameData", {{"CurrentStage", -3}}}}, "Game0", 0},
        {"a level past its stage's list",
         {{"onGameData", {{"CurrentStage", 2}, {"CurrentLevelOnStage", 99}}}},
         "Game2",
         static_cast<int>(Content().stages.stages[2].size()) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and an emptied folder for each case, so nothing the case before had saved
        // can hide a failure.
        Restart();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string bytes;
        nlohmann::json::to_cbor(c.user, bytes);
        // CBOR is binary data; without this open mode some platforms would translate newline bytes
        // and change the record.
        std::ofstream(dir / UserData::FileName(), std::ios::binary) << bytes;
        Boot();
        ASSERT_TRUE(RunUntilPrepared());
        EXPECT_EQ(engine->ActiveScene().GetName(), c.scene);
        EXPECT_EQ(Progress().CurrentLevelOnStage, c.levelOnStage);

        // Losing focus triggers the save, which puts the repaired record on disk for the checks
        // below.
        engine->SetFocus(false);
        UserData saved;
        ASSERT_EQ(RecordCodec::LoadFile(saved, dir / UserData::FileName()).status,
                  LoadResult::Status::Loaded);
        // Repair reports whether it had to change anything, so false means the saved record
        // already held playable values.
        EXPECT_FALSE(saved.Repair()) << "nothing impossible was saved back";
        // The first two cases stored this counter as a boolean and as text; it must come back as
        // an integer.
        EXPECT_TRUE(std::holds_alternative<int32_t>(saved.items.at("CharacterItem 1")));
    }
}

// Quitting (a signal, a short --frames run) before the boot has read the records must not put defaults
// over the stored progress.
TEST_F(BootTest, QuittingBeforeTheRecordsAreLoadedLeavesTheirFilesAlone) {
    UserData stored;
    stored.Currency = 7777;
    stored.onGameData.CurrentStage = 5;
    ASSERT_TRUE(stored.Save(dir));
    Boot();
    // One frame is enough for the data manager to exist but too few for it to have read the
    // records. The two assertions confirm that the test really quits inside that gap.
    Frames(1);
    ASSERT_NE(DataManager::existing(), nullptr);
    ASSERT_FALSE(DataManager::existing()->RecordsLoaded()) << "the test quits during the boot's waits";
    engine->SetFocus(false);
    UserData after;
    ASSERT_EQ(UserData::Load(after, dir).status, LoadResult::Status::Loaded);
    // Compares the whole record, so a default written over any field would show, not just over the
    // two set above.
    EXPECT_EQ(after, stored);
}

TEST_F(BootTest, RegainingFocusDoesNotSaveAndOwnershipIsRestoredAtBoot) {
    const CharacterConfig& third = Content().catalogue.characters.at(2);
    ASSERT_NE(third.type, SHOP_STATUS::OPEN) << "the test needs a character that starts locked";
    UserData saved;
    // The counter is filled up to the price, the point at which the boot must treat the character
    // as owned. The number in the key is the same zero-based index used for the character list.
    DataHelper::SetInt(saved.items, "CharacterItem 2", third.price);  // every video watched, or bought
    ASSERT_TRUE(saved.Save(dir));
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(GlobalConfig::instance()->characters.at(2).type, SHOP_STATUS::OPEN);
    const auto userFile = dir / "RmlsZVVzZXJEYXRh.data";
    const auto savedAt = std::filesystem::last_write_time(userFile);
    // Moves the file's time back an hour so that a rewrite would stand out even where the file
    // system keeps coarse timestamps.
    std::filesystem::last_write_time(userFile, savedAt - std::chrono::hours(1));
    engine->SetFocus(true);
    EXPECT_EQ(std::filesystem::last_write_time(userFile), savedAt - std::chrono::hours(1));
}

TEST_F(BootTest, FaderFillsTheBarOverASecondThenWaitsHalfASecondBeforeTheAction) {
    Boot();
    FadePanel* fader = nullptr;
    // Follow the bar until the scene switched, then measure the rest of the road in game time.
    while (engine->ActiveScene().GetName() == "Init" || engine->ActiveScene().GetName() == "Untitled") {
        Frames(1);
        // The fader appears some time after the boot starts, so it is looked up again until found.
        if (!fader) fader = FadePanel::existing();
        ASSERT_LT(engine::Time::frameCount(), 600) << "the stage scene never loaded";
    }
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->canvas && fader->canvas->IsActiveInHierarchy());
    const double loaded = engine::Time::time();
    EXPECT_LE(fader->Progress(), 0.5f) << "the load itself shows at most half the bar";
    // 1.2 s lies between the bar filling at about 1.0 s and the action at about 1.5 s, so a full
    // bar with an unprepared session shows the pause itself.
    Seconds(1.2);
    EXPECT_FLOAT_EQ(fader->Progress(), 1.0f);
    EXPECT_EQ(FindSession()->game_State, GAME_STATE::GAME_COMPLETE)
        << "the action waits for the bar and a pause";
    bool prepared = false;
    while (!prepared) {
        Frames(1);
        prepared = FindSession()->game_State == GAME_STATE::GAME_PREPARE;
    }
    // One second of filling and half a second of waiting; the tolerance of 0.06 s is a little
    // under four frames.
    EXPECT_NEAR(engine::Time::time() - loaded, 1.5, 0.06);
    EXPECT_TRUE(fader->isLoad);
    EXPECT_TRUE(fader->canvas->IsActiveSelf()) << "the stage's own controller hides the canvas";
}

TEST_F(BootTest, OnlyTheFirstSceneChangeAnnouncesItself) {
    int announced = 0;
    // Added before the boot so that the first scene change is heard. The listener refers to a
    // local counter while the event is reached through a static function, so it is removed before
    // the counter goes out of scope.
    int token = FadePanel::onFirstSceneShown().Add([&] { ++announced; });
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    // A second change through the same fader; the count must stay at one although the scene does
    // switch.
    FadePanel::instance()->FadeOutInScene("Home", [] {});
    Seconds(3);
    EXPECT_EQ(engine->ActiveScene().GetName(), "Home");
    EXPECT_EQ(announced, 1);
    FadePanel::onFirstSceneShown().Remove(token);
}

TEST_F(BootTest, CorruptUserRecordIsKeptAsideAndTheGameStartsFromDefaults) {
    std::ofstream(dir / "RmlsZVVzZXJEYXRh.data", std::ios::binary) << "\xff\x00garbage";
    Boot();
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_EQ(DataManager::instance()->userData.Currency, 1000);
    bool kept = false;
    // The name of the kept copy has a varying ending, so the folder is searched by prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        kept |= entry.path().filename().string().starts_with("RmlsZVVzZXJEYXRh.data.corrupt-");
    EXPECT_TRUE(kept);
}

}  // namespace
