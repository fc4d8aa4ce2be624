/*
 * Checks the object model by stepping an engine: handles, lifecycle order, searches, scene
 * loading, templates, fixed steps and reparenting. Spy components append each hook they receive to
 * one shared list, which SetUp empties and some tests clear again to drop the calls of their own
 * preparation. On an active object Awake and OnEnable arrive inside AddComponent, while Start and
 * Update need a stepped frame. Destroying hides an object at once but completes at the end of a
 * frame, so many tests look both before and after a step.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Records every lifecycle hook of every Spy into one shared log.
std::vector<std::string> g_calls;

class Spy : public Component {
public:
    std::string tagName = "spy";
    std::function<void(Spy&)> onUpdate;

protected:
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    void Update() override {
        g_calls.push_back(tagName + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
};

class ObjectTest : public EngineTest {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(ObjectTest, RefReadsEmptyAtOnceAfterDestroyAndStaysEmptyWhenSlotIsReused) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref = go;
    // Only the object is destroyed below, yet the handle to its transform has to read empty at the
    // same moment.
    Ref<Transform> tref = &go->transform();
    GameObject::Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // Destruction completes at the end of a frame, so this step comes before the fillers that are
    // meant to take the freed slots.
    Frames(1);
    // Many new objects recycle the freed slots; the old handle must never resolve to one of them.
    for (int i = 0; i < 100; ++i)
        GameObject::Create("filler");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectTest, LifecycleRunsInOrderAndDestroyCompletesAtEndOfFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spy>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spy.Awake", "spy.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spy.Awake", "spy.OnEnable", "spy.Start", "spy.Update",
                                                 "spy.Update"}));
    g_calls.clear();
    // The running function is stored in the very Spy it destroys, so this relies on destruction
    // being put off until the call has returned.
    go->GetComponent<Spy>()->onUpdate = [](Spy& s) { GameObject::Destroy(&s.gameObject()); };
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spy.Update", "spy.OnDisable", "spy.OnDestroy"}));
    EXPECT_TRUE(engine->ActiveScene().GetAllObjects().empty());
}

TEST_F(ObjectTest, InactiveObjectAwakesOnFirstActivationAndDisableEnablePairs) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    // The child's own flag is still on; the inactive parent alone holds back Awake, even inside
    // AddComponent.
    child->AddComponent<Spy>();
    EXPECT_TRUE(g_calls.empty());
    Frames(1);
    EXPECT_TRUE(g_calls.empty()) << "inactive objects get no calls";
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake appears once although the object was activated twice; the second activation brings
    // only OnEnable.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"spy.Awake", "spy.OnEnable", "spy.OnDisable", "spy.OnEnable"}));
}

TEST_F(ObjectTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    GameObject* go = GameObject::Create("a");
    Spy* first = go->AddComponent<Spy>();
    Frames(1);
    g_calls.clear();
    first->onUpdate = [](Spy& s) {
        // Dropping the hook limits this to one new Spy. The lambda captures nothing, so the next
        // line uses only the parameter and nothing from the function just replaced.
        s.onUpdate = nullptr;
        s.gameObject().AddComponent<Spy>()->tagName = "late";
    };
    Frames(2);
    // The late spy's Awake/OnEnable ran with its default name before the test renamed it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spy.Update", "spy.Awake", "spy.OnEnable", "late.Start",
                                                 "spy.Update", "late.Update"}));
}

TEST_F(ObjectTest, FindSkipsObjectsMarkedForDestructionAndSearchesPersistentScene) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Spy>();
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Spy>()->tagName = "kept";
    GameObject::DontDestroyOnLoad(kept);
    // No frame follows, so the object is marked but not yet gone when the searches run.
    GameObject::Destroy(a);
    Spy* found = FindObjectOfType<Spy>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tagName, "kept");
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("kept"), kept);
}

TEST_F(ObjectTest, SceneLoadReplacesEverythingButThePersistentScene) {
    SceneManager::Register("Two", [] { GameObject::Create("inTwo")->AddComponent<Spy>()->tagName = "two"; });
    GameObject::Create("old")->AddComponent<Spy>()->tagName = "old";
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Spy>()->tagName = "kept";
    GameObject::DontDestroyOnLoad(kept);
    g_calls.clear();

    auto op = SceneManager::LoadSceneAsync("Two");
    // Set before any frame is stepped, so the load cannot activate first. Progress then stands at
    // 0.9 until the flag is turned on again.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("old"), nullptr) << "held activation keeps the old scene";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine->ActiveScene().GetName(), "Two");
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    // Counts single calls instead of comparing the list, because the Update entries of every
    // stepped frame are in it too.
    auto has = [](const std::string& call) { return std::count(g_calls.begin(), g_calls.end(), call); };
    EXPECT_EQ(has("old.OnDestroy"), 1);
    EXPECT_EQ(has("kept.OnDestroy"), 0);
    EXPECT_EQ(has("two.Awake"), 1) << "the new scene's component awakes after its builder wired it";
}

TEST_F(ObjectTest, TemplateInstantiateWiresFieldsBeforeAwake) {
    struct Wired : Component {
        int value = 0;
        // The start values tell failures apart: -1 means Awake never ran, 0 that it ran before the
        // builder set the field, and 42 that the order was right.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    // A plain AddComponent on an active object would awake at once and see 0. Instantiate has to
    // hold Awake back until the builder has returned.
    Resources::Register("Prefabs/Test/Wired", [] {
        GameObject* root = GameObject::Create("Wired");
        root->AddComponent<Wired>()->value = 42;
        return root;
    });
    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Resources::Instantiate("Prefabs/Test/Wired", &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().GetParent(), &parent->transform());
    EXPECT_EQ(copy->GetComponent<Wired>()->seenInAwake, 42);
    enginetest::LogCapture log(LogLevel::Error);
    EXPECT_EQ(Resources::Instantiate("Prefabs/Test/Missing"), nullptr);
    EXPECT_EQ(log.Count("Prefabs/Test/Missing"), 1);
}

TEST_F(ObjectTest, FixedStepsRunFiftyTimesPerGameSecondAndStopAtTimeScaleZero) {
    // One second is 60 frames of 1/60 s, which hold 50 fixed steps of 0.02 s.
    Seconds(1.0);
    EXPECT_EQ(Time::fixedStepCount(), 50);
    Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_EQ(Time::fixedStepCount(), 50);
    // Game time keeps the first second only, while unscaled time counts both.
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
}

TEST_F(ObjectTest, WorldPoseSurvivesReparentingWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({12, 0, 0});
    // The second argument keeps the world pose: 12 becomes (12 - 10) / 2 = 1 in the space of a
    // parent at 10 with scale 2.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().GetLocalPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(b->transform().GetPosition().x, 12.0f, 1e-5);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

}  // namespace
