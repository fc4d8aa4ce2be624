// Engine systems: the phases they declared, their order within a phase, changes to the system list
// during a walk, and what they hear of scenes and shutdown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

std::vector<std::string> g_log;

const char* Name(SystemPhase phase) {
    // Indexed by the enum's value, so the names must stand in the order in which SystemPhase
    // declares its phases.
    static const char* names[] = {"beforeFixed", "afterFixed", "input", "update", "late", "render", "end"};
    return names[static_cast<int>(phase)];
}

// Writes each call it gets from the engine into g_log as its label plus what happened, so a test
// can compare one list to check both which calls came and in what order, across several probes.
class Probe : public EngineSystem {
public:
    Probe(std::string label, uint32_t phases, int order = 0)
        : EngineSystem(phases, order), label_(std::move(label)) {}
    // Called after the run has been logged and while the engine is still walking its systems,
    // which lets a test change the list in mid-walk.
    std::function<void()> onRun;
    void Run(SystemPhase phase) override {
        g_log.push_back(label_ + "." + Name(phase));
        if (onRun) onRun();
    }
    void OnSceneLoaded(Scene& scene) override { g_log.push_back(label_ + ".loaded " + scene.GetName()); }
    void OnSceneUnloading(Scene& scene) override {
        // The object count shows whether the scene's objects are still there when systems hear of
        // the unloading.
        g_log.push_back(label_ + ".unloading " + scene.GetName() + " " +
                        std::to_string(scene.GetAllObjects().size()));
    }
    void OnShutdown() override { g_log.push_back(label_ + ".shutdown"); }

private:
    std::string label_;
};

class FrameProbe : public Component {
protected:
    void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

class SystemTest : public EngineTest {
protected:
    // The log is global and outlasts each test, so lines from an earlier one would spoil the
    // comparisons.
    void SetUp() override { g_log.clear(); }
};

// One bit per phase, all set: with seven phases, (1 << 7) - 1 = 127.
constexpr uint32_t kEveryPhase = (1u << kSystemPhaseCount) - 1;

TEST_F(SystemTest, EachPhaseRunsItsSystemsByOrderThenByAdditionAroundTheComponents) {
    GameObject::Create("probe")->AddComponent<FrameProbe>();
    Frames(1);  // started
    // Added first but run last, because 10 is the highest order. "every" and "tie" share order 0
    // and so keep the order of their addition, giving early (-10), every, tie, late.
    Probe late("late", PhaseBit(SystemPhase::Update), 10);
    Probe every("every", kEveryPhase);
    Probe early("early", PhaseBit(SystemPhase::Update), -10);
    Probe tie("tie", PhaseBit(SystemPhase::Update));
    for (Probe* p : {&late, &every, &early, &tie})
        engine->AddSystem(p);
    g_log.clear();
    engine->Step(0.02f);  // exactly one physics step
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"every.beforeFixed", "FixedUpdate", "every.afterFixed", "every.input",
                                        "Update", "early.update", "every.update", "tie.update", "late.update",
                                        "LateUpdate", "every.late", "every.render", "every.end"}));
}

TEST_F(SystemTest, SystemsAddedOrRemovedDuringAWalkChangeTheNextWalk) {
    Probe a("a", PhaseBit(SystemPhase::Update));
    Probe b("b", PhaseBit(SystemPhase::Update));
    Probe added("added", PhaseBit(SystemPhase::Update), -100);
    engine->AddSystem(&a);
    engine->AddSystem(&b);
    bool once = true;
    a.onRun = [&] {
        // exchange returns the old value and stores false, so only the first run of a changes the
        // list; later runs return here and do not remove b or add "added" again.
        if (!std::exchange(once, false)) return;
        engine->RemoveSystem(&b);
        engine->AddSystem(&added);
    };
    Frames(1);
    // b is skipped in the very walk that removed it, though it stood after a in the list. "added"
    // waits for the next walk, where its order of -100 puts it ahead of a.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.update"}));
    g_log.clear();
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"added.update", "a.update"}));
    {
        Probe shortLived("short", PhaseBit(SystemPhase::Update));
        engine->AddSystem(&shortLived);
    }  // leaves the engine as it goes
    g_log.clear();
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"added.update", "a.update"}));
}

TEST_F(SystemTest, SystemsHearSceneLoadsUnloadsAndShutdown) {
    SceneManager::Register("Next", [] { GameObject::Create("inNext"); });
    GameObject::Create("inFirst");
    // With no phase bits Run is not called, so the log holds only scene and shutdown lines.
    Probe p("p", 0);
    engine->AddSystem(&p);
    SceneManager::LoadScene("Next");
    Frames(1);
    // The old scene is announced while "inFirst" is still in it, hence the count of 1, and the new
    // one only after that.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.unloading Untitled 1", "p.loaded Next"}));
    g_log.clear();
    // p must still be alive here, since the engine calls it while going down: first for the active
    // scene, then for the persistent one, which holds no objects, and last for the shutdown
    // itself.
    engine.reset();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.unloading Next 1", "p.unloading DontDestroyOnLoad 0",
                                               "p.shutdown"}));
    // p outlives the engine in this test, so its pointer to the engine has to be cleared.
    EXPECT_EQ(p.engine(), nullptr);
}

}  // namespace
