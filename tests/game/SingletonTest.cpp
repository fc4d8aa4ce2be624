/*
 * Pins down how three singleton bases treat a second instance. FastSingleton keeps the first and
 * drops only the extra component, NSDK_PersistentSingleton keeps the first and removes the copy's
 * whole object, and NSDK_PersistentHumbleSingleton keeps the newest. The last two tests cover
 * state that lives outside scenes: what a new engine run must forget, and what DeleteData writes
 * to storage.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "GameFixture.h"
#include "engine/core/SceneManager.h"
#include "game/core/FastSingleton.h"
#include "game/core/NSDK_PersistentHumbleSingleton.h"
#include "game/core/NSDK_PersistentSingleton.h"
#include "game/services/logserver/LogManager.h"

using namespace game;

namespace {

// Empty types of the tests' own, so that the behaviour seen comes from the bases alone.
struct Fast : FastSingleton<Fast> {};
struct Persistent : NSDK_PersistentSingleton<Persistent> {};
struct Humble : NSDK_PersistentHumbleSingleton<Humble> {};

class SingletonTest : public gametest::GameTest {};

TEST_F(SingletonTest, FastAccessorCreatesAnObjectNamedAfterTheTypeOnce) {
    Fast* a = Fast::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().GetName(), TypeName<Fast>());
    EXPECT_EQ(Fast::instance(), a);
    EXPECT_EQ(engine::FindObjectsOfType<Fast>().size(), 1u);
}

TEST_F(SingletonTest, SecondFastComponentWarnsOnceAndRemovesOnlyItself) {
    // Must be in place before the second component is added, since the warning is logged at that
    // moment.
    enginetest::LogCapture log;
    Fast* first = engine::GameObject::Create("first")->AddComponent<Fast>();
    engine::GameObject* other = engine::GameObject::Create("other");
    engine::Ref<Fast> second = other->AddComponent<Fast>();
    EXPECT_EQ(log.Count("Singleton " + TypeName<Fast>() + " is already exists."), 1);
    Frames(1);
    EXPECT_EQ(Fast::instance(), first);
    EXPECT_FALSE(second);
    EXPECT_NE(engine::GameObject::Find("other"), nullptr) << "its object stays";
}

TEST_F(SingletonTest, DestroyedFastInstanceIsForgottenAtTheEndOfTheFrame) {
    engine::Ref<Fast> first = Fast::instance();
    engine::GameObject::Destroy(&first->gameObject());
    Frames(1);
    Fast* again = Fast::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first);
    // Asks whether the object is alive instead of comparing addresses, because a new object may
    // reuse the old one's memory.
    EXPECT_TRUE(engine::Ref<Fast>(again)) << "a live replacement, not the destroyed one";
}

TEST_F(SingletonTest, PersistentFirstInstanceSurvivesAndLaterCopiesRemoveTheirObject) {
    engine::SceneManager::Register("WithCopy",
                                   [] { engine::GameObject::Create("copy")->AddComponent<Persistent>(); });
    Persistent* first = engine::GameObject::Create("first")->AddComponent<Persistent>();
    engine::SceneManager::LoadScene("WithCopy");
    Frames(2);
    EXPECT_EQ(Persistent::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("copy"), nullptr);
    // The first instance was created in an ordinary scene, so it must have been moved to the
    // persistent one to outlive the load.
    EXPECT_EQ(&first->gameObject().scene(), &engine->PersistentScene());
}

TEST_F(SingletonTest, NewestHumbleInstanceWinsAtTheEndOfTheFrame) {
    // Subtracted below, so that the count covers only the objects added by this test.
    const size_t kept = engine->PersistentScene().GetAllObjects().size();  // the fixture's services
    Humble* older = engine::GameObject::Create("older")->AddComponent<Humble>();
    EXPECT_EQ(Humble::Instance(), older);
    engine::Ref<Humble> olderRef = older;
    Humble* newer = engine::GameObject::Create("newer")->AddComponent<Humble>();
    // The component dies at once but its object only with the frame, hence two objects now and one
    // after the step.
    EXPECT_FALSE(olderRef) << "the older one is gone for everyone at once";
    auto stored = [&] { return engine->PersistentScene().GetAllObjects().size() - kept; };
    EXPECT_EQ(stored(), 2u) << "its object goes at the end of the frame";
    Frames(1);
    EXPECT_EQ(stored(), 1u);
    EXPECT_EQ(Humble::Instance(), newer);
    EXPECT_EQ(engine::GameObject::Find("older"), nullptr);
}

TEST_F(SingletonTest, ANewRunStartsWithoutTheInstancesAndStateOfTheLastOne) {
    Fast* fast = Fast::instance();
    ASSERT_NE(fast, nullptr);
    // A refused event stays queued, which gives the old run something that could leak into the new
    // one.
    analytics.failing = true;
    AnalyticHelper::LogEvent("left_behind");
    ASSERT_EQ(AnalyticHelper::PendingCount(), 1u);
    LogConfig::Current().LogLevel = false;

    // The old engine must be gone before the new one is built; the assignment in NewEngine alone
    // would construct the new engine while the old one still lives.
    engine.reset();
    NewEngine();
    // Asks through existing(), since instance() would create the object whose absence is checked.
    EXPECT_EQ(Fast::existing(), nullptr);
    EXPECT_EQ(AnalyticHelper::PendingCount(), 0u);
    EXPECT_TRUE(LogConfig::Current().LogLevel);
    analytics.failing = false;
    AnalyticHelper::LogEvent("fresh");
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{"fresh"}) << "the last run's queue stayed with it";
}

TEST_F(SingletonTest, DeleteDataRewritesBothRecordsWithDefaults) {
    DataManager* data = DataManager::instance();
    data->userData.Currency = 5;
    data->globalData.IsFirstOpen = false;
    data->SaveAllData();
    data->DeleteData();
    UserData user;
    GlobalData global;
    // Both values differ from the defaults, so the expected 1000 and true can only come from the
    // files.
    user.Currency = 0;
    global.IsFirstOpen = false;
    ASSERT_TRUE(UserData::Load(user, dir));
    ASSERT_TRUE(GlobalData::Load(global, dir));
    EXPECT_EQ(user.Currency, 1000);
    EXPECT_TRUE(global.IsFirstOpen);
    EXPECT_EQ(data->userData.Currency, 1000);
}

}  // namespace
