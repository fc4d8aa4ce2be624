#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// An unload is bound by memory, not work: a level's objects lie beyond the core's cache, and each is
// reached through a pointer the hardware cannot guess. Asking for the objects a few steps ahead lets
// their loads overlap (a sixth to a fourth off an unload from cold caches).
constexpr size_t kPrefetchAhead = 8;

void PrefetchObject(const GameObject* go) {
    if (!go) return;
    __builtin_prefetch(go);
    for (const auto& c : go->GetComponents())
        __builtin_prefetch(c.get());
}

}  // namespace

Engine::Engine()
    : gate_(std::make_shared<MainThreadGate::Door>(&mainThread_)),
      active_(std::make_unique<Scene>("Untitled", false, objectOrder_)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true, objectOrder_)) {
    if (running_) {
        Log::Error("An engine is already running; only one can run at a time.");
        std::abort();
    }
    running_ = this;
    objects_.pool_ = &pool_;
    ObjectRegistry::running_ = &objects_;
}

Engine::~Engine() {
    // Shutting down runs OnDisable/OnDestroy like any unload, so singletons forget their instances.
    DestroyScene(*active_);
    DestroyScene(*persistent_);
    // Anything created by those hooks goes with its scene, without further hooks.
    active_.reset();
    persistent_.reset();
    gate_.Shut();
    WalkSystems(systems_, [](EngineSystem& s) { s.OnShutdown(); });
    for (EngineSystem* s : systems_)
        if (s) s->engine_ = nullptr;
    for (EngineSystem* s : joiningSystems_)
        s->engine_ = nullptr;
    systems_.clear();
    joiningSystems_.clear();
    for (auto& list : phaseSystems_)
        list.clear();
    while (!stateOrder_.empty()) {
        std::unique_ptr<StateHolder> last = std::move(stateOrder_.back());
        stateOrder_.pop_back();
        states_[last->index] = nullptr;
        last.reset();  // its destructor may still ask for other state
    }
    running_ = nullptr;
    ObjectRegistry::running_ = nullptr;
}

void Engine::NoEngine() {
    Log::Error(
        "No engine is running: construct an engine::Engine before using the engine's objects, "
        "clocks or facades.");
    std::abort();
}

size_t Engine::NextStateIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::SyncRoutineClock() {
    RoutineClock& clock = routines_.Clock();
    clock.time = time_.time;
    clock.realtime = time_.realtime;
    clock.frame = time_.frameCount;
    clock.fixedStep = time_.fixedStepCount;
}

void Engine::Step(float frameSeconds) {
    TimeState& t = time_;
    t.realtime += frameSeconds;
    t.unscaledDeltaTime = std::min(frameSeconds, Time::kMaximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;
    SyncRoutineClock();

    RunDelayedDestroys();
    RunFixedSteps();

    mainThread_.Drain();
    RunSystems(SystemPhase::Input);

    phases_.Run(ComponentPhase::Start, [](Component& c) {
        if (c.IsActiveAndEnabled()) c.RunStart();
    });
    phases_.Run(ComponentPhase::Update, [](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled()) c.Update();
    });
    routines_.ResumeAfterUpdate();
    tweens_.Update(t.deltaTime, t.unscaledDeltaTime);
    RunSystems(SystemPhase::Update);
    phases_.Run(ComponentPhase::LateUpdate, [](Component& c) {
        if (c.started_ && c.IsActiveAndEnabled()) c.LateUpdate();
    });
    RunSystems(SystemPhase::LateUpdate);

    RunSystems(SystemPhase::Render);
    routines_.ResumeEndOfFrame();
    RunSystems(SystemPhase::EndOfFrame);
    EndOfFrame();
}

void Engine::RunDelayedDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.time >= delayedDestroys_[i].at) {
            const ObjectId id = delayedDestroys_[i].object;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) QueueDestroy(go, 0);
        } else {
            ++i;
        }
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    const float frameDelta = t.deltaTime;
    fixedAccumulator_ += frameDelta;
    // A small tolerance keeps 0.02 s steps from drifting out of 1/60 s frames through rounding.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        t.fixedTime += Time::kFixedDeltaTime;
        ++t.fixedStepCount;
        routines_.Clock().fixedStep = t.fixedStepCount;
        t.deltaTime = Time::kFixedDeltaTime;
        RunSystems(SystemPhase::BeforeFixedUpdate);
        phases_.Run(ComponentPhase::FixedUpdate, [](Component& c) {
            if (c.started_ && c.IsActiveAndEnabled()) c.FixedUpdate();
        });
        RunSystems(SystemPhase::AfterFixedUpdate);
        routines_.ResumeFixedStep();
    }
    t.deltaTime = frameDelta;
}

void Engine::SetFocus(bool hasFocus) {
    phases_.Run(ComponentPhase::ApplicationFocus, [hasFocus](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationFocus(hasFocus);
    });
    WalkSystems(systems_, [hasFocus](EngineSystem& s) { s.OnApplicationFocus(hasFocus); });
}

void Engine::SetPaused(bool paused) {
    phases_.Run(ComponentPhase::ApplicationPause, [paused](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationPause(paused);
    });
    WalkSystems(systems_, [paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

// Systems ----------------------------------------------------------------------------------------------

template <class Fn>
void Engine::WalkSystems(const std::vector<EngineSystem*>& list, Fn&& fn) {
    struct Walk {
        Engine& engine;
        explicit Walk(Engine& e) : engine(e) { ++engine.walkingSystems_; }
        ~Walk() {
            if (--engine.walkingSystems_ == 0) engine.FlushSystems();
        }
    } walk(*this);
    // Nothing is inserted or erased while a walk runs, so the list neither grows nor moves.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (EngineSystem* s = list[i]) fn(*s);
}

void Engine::RunSystems(SystemPhase phase) {
    const auto& list = phaseSystems_[static_cast<size_t>(phase)];
    if (list.empty()) return;
    WalkSystems(list, [phase](EngineSystem& s) { s.Run(phase); });
}

void Engine::AddSystem(EngineSystem* system) {
    if (!system || system->engine_ == this) return;
    if (system->engine_) system->engine_->RemoveSystem(system);
    system->engine_ = this;
    system->added_ = ++systemsAdded_;
    if (walkingSystems_ > 0)
        joiningSystems_.push_back(system);
    else
        InsertSystem(system);
}

void Engine::InsertSystem(EngineSystem* system) {
    systems_.push_back(system);
    auto before = [](const EngineSystem* a, const EngineSystem* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->added_ < b->added_;
    };
    for (int p = 0; p < kSystemPhaseCount; ++p) {
        if (!(system->phases_ & (1u << p))) continue;
        auto& list = phaseSystems_[static_cast<size_t>(p)];
        list.insert(std::upper_bound(list.begin(), list.end(), system, before), system);
    }
}

void Engine::RemoveSystem(EngineSystem* system) {
    if (!system || system->engine_ != this) return;
    system->engine_ = nullptr;
    std::erase(joiningSystems_, system);
    auto drop = [&](std::vector<EngineSystem*>& list) {
        std::replace(list.begin(), list.end(), system, static_cast<EngineSystem*>(nullptr));
    };
    drop(systems_);
    for (auto& list : phaseSystems_)
        drop(list);
    systemHoles_ = true;
    if (walkingSystems_ == 0) FlushSystems();
}

void Engine::FlushSystems() {
    if (systemHoles_) {
        std::erase(systems_, nullptr);
        for (auto& list : phaseSystems_)
            std::erase(list, nullptr);
        systemHoles_ = false;
    }
    for (EngineSystem* s : std::exchange(joiningSystems_, {}))
        InsertSystem(s);
}

EngineSystem::~EngineSystem() {
    if (engine_) engine_->RemoveSystem(this);
}

// Building and destroying --------------------------------------------------------------------------------

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Awake in creation order; components added by an Awake join the same pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->IsDestroyed()) continue;
        if (c->gameObject().IsActiveInHierarchy()) c->gameObject().AwakeComponent(c);
    }
    pendingAwake_.clear();
}

void Engine::QueueDestroy(GameObject* object, float delaySeconds) {
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({object->GetId(), time_.time + delaySeconds});
        return;
    }
    // Every Ref to the object, its children and their components reads empty from now on.
    destroyQueue_.push_back(object);
    std::vector<GameObject*>& pending = walkScratch_;
    pending.assign(1, object);
    while (!pending.empty()) {
        GameObject* go = pending.back();
        pending.pop_back();
        Mark(*go);
        for (Transform* child : go->transform_->children_)
            pending.push_back(&child->gameObject());
    }
}

void Engine::Mark(GameObject& go) {
    for (const auto& c : go.components_) {
        c->MarkDestroyed();
        c->MarkPhasesDirty();
        routines_.StopAll(c->routines_);  // a destroyed host's routines never resume
    }
    go.MarkDestroyed();
}

void Engine::QueueDestroy(Component* component) {
    component->MarkDestroyed();
    component->MarkPhasesDirty();
    routines_.StopAll(component->routines_);
    componentDestroyQueue_.push_back(component);
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    if (!pendingLoads_.empty()) ActivatePendingScene();
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::exchange(componentDestroyQueue_, {});
        for (Component* c : components) {
            c->RunDisable();
            if (c->awoken_) c->OnDestroy();
            tweens_.KillTarget(c);
            phases_.Forget(*c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        // Swapped, not moved out, so that both lists keep their room for the next unload.
        destroying_.swap(destroyQueue_);
        for (size_t i = 0; i < destroying_.size(); ++i) {
            if (i + 1 < destroying_.size())
                for (const Transform* child : destroying_[i + 1]->transform_->children_)
                    PrefetchObject(&child->gameObject());
            DestroyNow(destroying_[i]);
        }
        destroying_.clear();
    }
    active_->Compact();
    persistent_->Compact();
}

void Engine::DestroyNow(GameObject* object) {
    // Parents hear OnDisable/OnDestroy before their children; then the tree is freed bottom-up. Every
    // object and component here was marked when it was queued, so a hook cannot queue one of them again.
    // Its hooks cannot reach DestroyNow again (destruction is deferred), so the scratch lists are free.
    std::vector<GameObject*>& tree = treeScratch_;
    tree.clear();
    std::vector<GameObject*>& pending = walkScratch_;
    pending.assign(1, object);
    while (!pending.empty()) {
        GameObject* go = pending.back();
        pending.pop_back();
        tree.push_back(go);
        const auto& children = go->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&(*it)->gameObject());
    }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->MarkDestroyed();
            c->RunDisable();
            if (c->awoken_ && c != go->transform_) c->OnDestroy();
            tweens_.KillTarget(c);
        }
    // Only the root leaves a parent that lives on; the others go with theirs.
    if (Transform* parent = object->transform_->parent_) std::erase(parent->children_, object->transform_);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->MarkDestroyed();
        for (const auto& c : go->components_)
            phases_.Forget(*c);
        go->transform_->parent_ = nullptr;
        go->transform_->children_.clear();
        auto owned = go->scene_->Release(go);  // freed here
    }
}

void Engine::DestroyScene(Scene& scene) {
    WalkSystems(systems_, [&scene](EngineSystem& s) { s.OnSceneUnloading(scene); });
    // One pass in creation order marks what QueueDestroy on every root would: an object not marked yet
    // has no marked ancestor, since marking covers whole subtrees.
    for (size_t i = 0; i < scene.objects_.size(); ++i) {  // a stopped routine's frame may create objects
        if (i + 2 * kPrefetchAhead < scene.objects_.size())
            __builtin_prefetch(scene.objects_[i + 2 * kPrefetchAhead].get());
        if (i + kPrefetchAhead < scene.objects_.size())
            PrefetchObject(scene.objects_[i + kPrefetchAhead].get());
        GameObject* go = scene.objects_[i].get();
        if (!go || go->IsDestroyed()) continue;
        Mark(*go);
        if (!go->transform_->parent_) destroyQueue_.push_back(go);
    }
    ProcessDestroys();
}

// Scenes ---------------------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because no scene of that name is registered.");
        return op;  // never completes, as the engine's loader would leave it
    }
    pendingLoads_.push_back({name, op});
    return op;
}

void Engine::LoadScene(const std::string& name) {
    LoadSceneAsync(name);
}

void Engine::ActivatePendingScene() {
    PendingLoad& head = pendingLoads_.front();
    if (!head.op->allowSceneActivation) {
        head.op->progress = 0.9f;
        return;
    }
    PendingLoad load = std::move(head);
    pendingLoads_.erase(pendingLoads_.begin());
    DestroyScene(*active_);
    active_ = std::make_unique<Scene>(load.name, false, objectOrder_);
    building_ = active_.get();
    BeginBuild();
    (*SceneManager::Find(load.name))();
    building_ = nullptr;
    EndBuild();
    load.op->progress = 1;
    load.op->isDone = true;
    WalkSystems(systems_, [this](EngineSystem& s) { s.OnSceneLoaded(*active_); });
}

}  // namespace engine
