// Asynchronous scene loads requested while one is pending queue up and activate one per frame, in order.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        // Each builder leaves one object named after its scene, "inA" or "inB", so Find can tell
        // whose content is alive. The name is captured by value because the builder runs in a
        // later frame, when the loop variable is gone.
        for (const char* name : {"A", "B"})
            SceneManager::Register(name, [name] { GameObject::Create(std::string("in") + name); });
    }
};

TEST_F(SceneLoadTest, ASecondLoadWhileOneIsPendingFollowsItOnTheNextFrame) {
    auto first = SceneManager::LoadSceneAsync("A");
    auto second = SceneManager::LoadSceneAsync("B");
    Frames(1);
    EXPECT_TRUE(first->isDone);
    EXPECT_FALSE(second->isDone);
    EXPECT_EQ(engine->ActiveScene().GetName(), "A");
    Frames(1);
    EXPECT_TRUE(second->isDone);
    EXPECT_FLOAT_EQ(second->progress, 1);
    EXPECT_EQ(engine->ActiveScene().GetName(), "B");
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneLoadTest, AHeldActivationHoldsTheLoadsBehindIt) {
    auto held = SceneManager::LoadSceneAsync("A");
    held->allowSceneActivation = false;
    auto behind = SceneManager::LoadSceneAsync("B");
    // Five frames are more than two free loads need, so progress still at 0.9 and "Untitled" still
    // active show the hold itself, not slowness.
    Frames(5);
    EXPECT_FLOAT_EQ(held->progress, 0.9f);
    EXPECT_FALSE(behind->isDone);
    EXPECT_EQ(engine->ActiveScene().GetName(), "Untitled");
    held->allowSceneActivation = true;
    // One activation per frame: A in the first of these, B in the second, which leaves B active.
    Frames(2);
    EXPECT_TRUE(held->isDone);
    EXPECT_TRUE(behind->isDone);
    EXPECT_EQ(engine->ActiveScene().GetName(), "B");
}

}  // namespace
