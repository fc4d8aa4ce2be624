// Who the frame loop visits, in which order, and what changes to the object tree during a phase do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Recorder components append a line to this shared log from their phase methods, and the tests
// step whole frames and compare it with the exact order expected. SetUp empties it for each test,
// and some tests clear it again to drop the frames that only prepared the scene. Objects are
// changed either between frames or, through a Recorder's hook, in the middle of the Update phase,
// where the loop has to cope with a list that changes under it.
std::vector<std::string> g_log;

// Logs Update and LateUpdate, and runs a hook in Update.
class Recorder : public Component {
public:
    std::string label;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Update() override {
        g_log.push_back(label + ".Update");
        // The hook comes after the log entry, so whatever it changes cannot affect this
        // component's own line.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
};

// Overrides no phase method: the loop never visits it.
class Data : public Component {
public:
    int value = 0;
};

// Overrides in private, or inherits an override: both take part.
class PrivateUpdate : public Component {
    // A private override still replaces the virtual method, but code outside the class cannot name
    // it, so finding it must not depend on access.
    void Update() override { g_log.push_back("private.Update"); }
};
class InheritsUpdate : public Recorder {};

class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override { g_log.clear(); }
    // Passing an existing object puts a second recorder on it; otherwise the label also names a
    // new object. The label is set once AddComponent has returned, which is early enough because
    // only Update and LateUpdate log it.
    Recorder* Make(const std::string& label, GameObject* on = nullptr) {
        GameObject* go = on ? on : GameObject::Create(label);
        Recorder* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(FrameLoopTest, LateUpdateFollowsEveryUpdateInCreationOrderAcrossScenes) {
    Recorder* kept = Make("kept");
    // Made first yet expected last in both phases: the persistent scene is walked after the active
    // one.
    GameObject::DontDestroyOnLoad(&kept->gameObject());
    Make("a");
    GameObject* b = GameObject::Create("b");
    Make("b1", b);
    Make("c");
    Make("b2", b);  // added later to an older object: still walked with that object
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b1.Update", "b2.Update", "c.Update",
                                               "kept.Update", "a.LateUpdate", "b1.LateUpdate",
                                               "b2.LateUpdate", "c.LateUpdate", "kept.LateUpdate"}));
}

TEST_F(FrameLoopTest, OnlyComponentsThatOverrideAPhaseTakePartInIt) {
    for (int i = 0; i < 50; ++i)
        GameObject::Create("idle")->AddComponent<Data>();
    Make("one");
    GameObject::Create("private")->AddComponent<PrivateUpdate>();
    GameObject::Create("inherits")->AddComponent<InheritsUpdate>()->label = "inherits";
    Frames(2);
    // Three take part in Update: the Recorder, the private override and the inherited one.
    // PrivateUpdate has no LateUpdate, which leaves two there, and the 50 Data components add
    // nothing to either count.
    EXPECT_EQ(engine->Phases().Count(ComponentPhase::Update), 3u);
    EXPECT_EQ(engine->Phases().Count(ComponentPhase::LateUpdate), 2u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "private.Update"), 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "inherits.LateUpdate"), 2);
    EXPECT_EQ(engine->Phases().Count(ComponentPhase::FixedUpdate), 0u);
    EXPECT_EQ(engine->Phases().Count(ComponentPhase::Start), 0u) << "started components leave the Start list";
}

TEST_F(FrameLoopTest, ChangesDuringUpdateFollowTheStateWhenThePhaseBegan) {
    Recorder* first = Make("first");
    Recorder* flickers = Make("flickers");
    Recorder* dies = Make("dies");
    Recorder* parked = Make("parked");
    // Lets all four start and update once, so the frame under test shows only the effects of the
    // hook.
    Frames(1);
    parked->SetEnabled(false);
    g_log.clear();
    first->onUpdate = [&](Recorder&) {
        flickers->SetEnabled(false);
        flickers->SetEnabled(true);  // back before its turn: still updated this frame
        GameObject::Destroy(&dies->gameObject());
        parked->SetEnabled(true);  // joins from the next phase: LateUpdate, not this Update
        Make("born");              // created now: starts and updates next frame
    };
    Frames(1);
    // There is no entry for "dies": destruction takes a component out at once, even when its turn
    // in the running phase was still to come.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Update", "flickers.Update", "first.LateUpdate",
                                               "flickers.LateUpdate", "parked.LateUpdate"}));
    // Left in place, the hook would create a second "born" and reach through `dies`, whose object
    // has gone by now.
    first->onUpdate = nullptr;
    g_log.clear();
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Update", "flickers.Update", "parked.Update",
                                               "born.Update", "first.LateUpdate", "flickers.LateUpdate",
                                               "parked.LateUpdate", "born.LateUpdate"}));
}

TEST_F(FrameLoopTest, ReparentingUnderAnInactiveObjectTakesAComponentOutOfTheLoop) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Recorder* r = Make("moved");
    Frames(1);
    // Only the parent changes here; the object's own active flag and the component's enabled flag
    // stay as they were, which is why activating the parent is enough to bring it back.
    r->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(r->gameObject().IsActiveInHierarchy());
    EXPECT_FALSE(r->IsActiveAndEnabled());
    g_log.clear();
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    hidden->SetActive(true);
    EXPECT_TRUE(r->gameObject().IsActiveInHierarchy());
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"moved.Update", "moved.LateUpdate"}));
}

TEST_F(FrameLoopTest, DelayedDestroyWaitsThatMuchGameTime) {
    GameObject* go = GameObject::Create("timed");
    Ref<GameObject> ref = go;
    GameObject::Destroy(go, 0.5f);
    // 0.4 s is 24 frames, short of the 0.5 s delay. The 9 frames of the last wait bring game time
    // to 33 frames, or 0.55 s, while the 2 s at time scale 0 add nothing.
    Seconds(0.4);
    EXPECT_TRUE(ref) << "alive until its time comes";
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_TRUE(ref) << "game time stands still at time scale 0";
    Time::SetTimeScale(1);
    Seconds(0.15);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(engine->ActiveScene().GetAllObjects().empty());
}

}  // namespace
