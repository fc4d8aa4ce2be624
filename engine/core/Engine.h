// The running engine: the frame loop and everything one run owns — the loaded scenes, the scene and
// template registrations, the clocks, the object registry, the routines, the tweens, the systems, the
// main-thread queue and its gate, and the state of the modules above core (input, screen, application,
// preferences, canvases, audio...), kept in a typed store. Constructing an engine starts from nothing;
// the static facades (Time, Input, Application...) read the engine that runs now. One runs at a time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadGate.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/PhaseLists.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held back and
/// the load completes (isDone, progress 1) on the frame after activation is allowed. Loads requested
/// while one is pending queue behind it and activate one per frame, in order; a held activation holds
/// those behind it too.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Builds a scene's objects with GameObject::Create; runs when the scene is activated.
using SceneBuilder = std::function<void()>;
/// Builds a template's object tree and returns its root.
using TemplateBuilder = std::function<GameObject*()>;

class Engine {
public:
    Engine();
    /// Unloads every scene (OnDisable/OnDestroy run as on any unload), tells the systems, then frees the
    /// module state.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; calling it with none running is a fault (logged, then the program stops).
    static Engine& Get() {
        if (!running_) [[unlikely]]
            NoEngine();
        return *running_;
    }
    static bool Exists() { return running_ != nullptr; }

    /// Advances one frame of `frameSeconds` real time (1/60 in headless runs).
    void Step(float frameSeconds);
    /// Tells every active component that overrides OnApplicationFocus, then every system, that the
    /// application gained or lost focus.
    void SetFocus(bool hasFocus);
    /// The same for OnApplicationPause.
    void SetPaused(bool paused);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    /// The active scene and the persistent one, in that order.
    std::array<Scene*, 2> LoadedScenes() { return {active_.get(), persistent_.get()}; }
    /// The scene new objects go to: the scene being built while a scene loads, else the active one.
    Scene& CreationScene() { return building_ ? *building_ : *active_; }

    /// Replaces the active scene by a new one built by the registered builder; everything but the
    /// persistent scene is destroyed. Takes effect at the end of the frame (see AsyncOperation).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name);

    /// While building (a scene or a template), Awake/OnEnable of new components wait until EndBuild, so
    /// that builders can wire every field first. Nests.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    MainThreadQueue& MainThread() { return mainThread_; }
    /// How other threads reach the main thread; copies stay safe after the engine is gone.
    const MainThreadGate& Gate() const { return gate_; }
    /// The clocks Time reads.
    TimeState& Clocks() { return time_; }
    ObjectRegistry& Objects() { return objects_; }
    /// The frame loop's per-phase component lists.
    PhaseLists& Phases() { return phases_; }

    /// Scenes by name and templates by resource path, registered for this engine's lifetime (each run
    /// of the game, and each test, starts with none).
    std::map<std::string, SceneBuilder>& SceneBuilders() { return sceneBuilders_; }
    std::map<std::string, TemplateBuilder>& TemplateBuilders() { return templateBuilders_; }

    /// Joins the system to this engine's frame loop (in the phases it declared). Safe from inside a
    /// system's hook: a system added there first runs in the next phase walk.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    /// The state of type T that a module keeps for this engine (input, screen, canvases...): created on
    /// first use — from the engine when T takes an Engine&, else default-constructed — and destroyed
    /// with the engine, after every scene, in reverse order of creation.
    template <class T>
    T& State() {
        const size_t index = StateIndex<T>();
        if (index < states_.size() && states_[index]) return *static_cast<T*>(states_[index]);
        return CreateState<T>(index);
    }
    /// The components of type T a system serves, registered with this engine.
    template <class T>
    ComponentRegistry<T>& Registry() {
        return State<ComponentRegistry<T>>();
    }

private:
    friend class GameObject;
    friend class Component;

    struct StateHolder {
        size_t index = 0;
        virtual ~StateHolder() = default;
        virtual void* Get() = 0;
    };
    template <class T>
    struct Held final : StateHolder {
        T value;
        template <class... A>
        explicit Held(A&&... args) : value(std::forward<A>(args)...) {}
        void* Get() override { return &value; }
    };
    static size_t NextStateIndex();
    template <class T>
    static size_t StateIndex() {
        static const size_t index = NextStateIndex();
        return index;
    }
    template <class T>
    T& CreateState(size_t index) {
        std::unique_ptr<StateHolder> holder;
        if constexpr (std::is_constructible_v<T, Engine&>)
            holder = std::make_unique<Held<T>>(*this);
        else
            holder = std::make_unique<Held<T>>();
        holder->index = index;
        T& value = *static_cast<T*>(holder->Get());
        if (states_.size() <= index) states_.resize(index + 1, nullptr);
        states_[index] = &value;
        stateOrder_.push_back(std::move(holder));
        return value;
    }

    [[noreturn]] static void NoEngine();
    void QueueDestroy(GameObject* object, float delaySeconds);
    void QueueDestroy(Component* component);
    void QueuePendingAwake(Component* component) { pendingAwake_.push_back(component); }
    /// Every Ref to the object and its components reads empty from now on; their routines stop.
    void Mark(GameObject& object);
    void SyncRoutineClock();
    void RunDelayedDestroys();
    void RunFixedSteps();
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyScene(Scene& scene);
    void ActivatePendingScene();

    template <class Fn>
    void WalkSystems(const std::vector<EngineSystem*>& list, Fn&& fn);
    void RunSystems(SystemPhase phase);
    void InsertSystem(EngineSystem* system);
    void FlushSystems();

    static inline Engine* running_ = nullptr;

    // Declared first, so they go last: everything below may still resolve ids while it is torn down.
    BlockPool pool_;
    ObjectRegistry objects_;
    TimeState time_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    MainThreadQueue mainThread_;
    MainThreadGate gate_;
    PhaseLists phases_;

    std::vector<void*> states_;  // by StateIndex<T>
    std::vector<std::unique_ptr<StateHolder>> stateOrder_;

    uint64_t objectOrder_ = 0;  // numbers objects as they join a scene (see Scene)
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    // Marked objects keep their memory until the end of the frame, so plain pointers are safe here.
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> destroying_;   // the batch ProcessDestroys works through
    std::vector<GameObject*> walkScratch_;  // reused by tree walks
    std::vector<GameObject*> treeScratch_;  // DestroyNow's tree
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        ObjectId object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pendingLoads_;

    // Systems in the order added, and per phase by (order, added). Entries of removed systems read null
    // until no walk is in progress; systems added during a walk wait in joiningSystems_.
    std::vector<EngineSystem*> systems_;
    std::array<std::vector<EngineSystem*>, kSystemPhaseCount> phaseSystems_;
    std::vector<EngineSystem*> joiningSystems_;
    int walkingSystems_ = 0;
    bool systemHoles_ = false;
    uint64_t systemsAdded_ = 0;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templateBuilders_;
    double fixedAccumulator_ = 0;
};

/// First live component of type T on an active object in any loaded scene (the persistent one
/// included); objects already marked for destruction are skipped.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : Engine::Get().LoadedScenes())
        for (const auto& go : scene->GetAllObjects()) {
            if (!go || go->IsDestroyed() || (!includeInactive && !go->IsActiveInHierarchy())) continue;
            if (T* c = go->template GetComponent<T>()) return c;
        }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Scene* scene : Engine::Get().LoadedScenes())
        for (const auto& go : scene->GetAllObjects()) {
            if (!go || go->IsDestroyed() || (!includeInactive && !go->IsActiveInHierarchy())) continue;
            for (const auto& c : go->GetComponents())
                if (!c->IsDestroyed())
                    if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    return found;
}

}  // namespace engine
