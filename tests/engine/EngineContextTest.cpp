// Everything a run has belongs to its engine: a new engine starts from nothing, whatever the last one
// left behind.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Changes state through the engine's static interfaces (time, input, screen, application,
// vibration, preferences, canvases), replaces the fixture's engine, then reads the same interfaces
// again and expects defaults. Those calls take no engine argument, so whatever they read has to
// belong to the engine that is current.
class EngineContextTest : public EngineTest {};

TEST_F(EngineContextTest, ANewEngineStartsFromNothing) {
    Frames(30);
    Time::SetTimeScale(0.5f);
    Input::QueueKeyDown(Key::Space);
    Frames(1);
    // Makes sure there is a held key to lose; without it the check on the new engine could pass
    // having proved nothing.
    ASSERT_TRUE(Input::GetKey(Key::Space));
    Screen::SetSize({540, 960});
    Screen::SetSafeArea({0, 0, 540, 900});
    Application::Configure({.version = "9.9.9"});
    Application::Quit();
    Vibration::Vibrate(100, 50);
    Preferences::Shared().SetInt("kept", 1);
    GameObject::Create("canvas")->AddComponent<Canvas>();
    ASSERT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
    Ref<GameObject> old = GameObject::Create("old");

    // The old engine has to go first: assigning the new one directly would construct it while the
    // last was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    GameObject::Create("new");  // takes the slot the old object had, with a later generation
    EXPECT_FALSE(old) << "an id from the last engine never resolves in this one";
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Screen::size(), (Vec2{1080, 1920}));
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Application::version(), Application::Config{}.version);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Vibration::requests().empty());
    EXPECT_FALSE(Preferences::Shared().HasKey("kept"));
    EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
}

}  // namespace
