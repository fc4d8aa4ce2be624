#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    assert(!g_engine && "one engine at a time");
    g_engine = this;
    Time::time_ = Time::unscaledTime_ = Time::realtime_ = Time::fixedTime_ = 0;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::timeScale_ = 1;
    Time::frameCount_ = Time::fixedStepCount_ = 0;
}

Engine::~Engine() {
    // Shutting down runs OnDisable/OnDestroy like any unload, so singletons forget their instances.
    DestroyScene(*active_);
    DestroyScene(*persistent_);
    ProcessDestroys();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

std::vector<Component*> Engine::SnapshotActiveComponents() {
    std::vector<Component*> all;
    for (Scene* scene : LoadedScenes())
        for (const auto& go : scene->GetAllObjects()) {
            if (go->IsDestroyed() || !go->IsActiveInHierarchy()) continue;
            for (const auto& c : go->GetComponents())
                if (c->enabled_ && c->awoken_ && !c->IsDestroyed()) all.push_back(c.get());
        }
    return all;
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    for (Component* c : SnapshotActiveComponents())
        if (c->IsActiveAndEnabled()) fn(*c);
}

void Engine::Step(float frameSeconds) {
    Time::realtime_ += frameSeconds;
    Time::unscaledDeltaTime_ = std::min(frameSeconds, Time::kMaximumDeltaTime);
    Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
    Time::unscaledTime_ += Time::unscaledDeltaTime_;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (Time::time_ >= delayedDestroys_[i].at) {
            if (auto* go = static_cast<GameObject*>(Object::Resolve(delayedDestroys_[i].object)))
                QueueDestroy(go, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    RunFixedSteps();

    mainThread_.Drain();
    for (EngineSystem* s : std::vector(systems_))
        s->Input();

    for (Component* c : SnapshotActiveComponents())
        if (c->IsActiveAndEnabled()) c->RunStart();
    for (Component* c : SnapshotActiveComponents())
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    routines_.ResumeAfterUpdate();
    tweens_.Update(Time::deltaTime_, Time::unscaledDeltaTime_);
    for (Component* c : SnapshotActiveComponents())
        if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();

    for (EngineSystem* s : std::vector(systems_))
        s->Render();
    routines_.ResumeEndOfFrame();
    EndOfFrame();
}

void Engine::RunFixedSteps() {
    const float frameDelta = Time::deltaTime_;
    fixedAccumulator_ += frameDelta;
    // A small tolerance keeps 0.02 s steps from drifting out of 1/60 s frames through rounding.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Time::fixedTime_ += Time::kFixedDeltaTime;
        ++Time::fixedStepCount_;
        Time::deltaTime_ = Time::kFixedDeltaTime;
        for (Component* c : SnapshotActiveComponents())
            if (c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        for (EngineSystem* s : std::vector(systems_))
            s->FixedStep(Time::kFixedDeltaTime);
        routines_.ResumeFixedStep();
    }
    Time::deltaTime_ = frameDelta;
}

void Engine::SetFocus(bool hasFocus) {
    for (Component* c : SnapshotActiveComponents())
        if (c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    if (!hasFocus && !Preferences::Shared().File().empty()) Preferences::Shared().Save();
}

void Engine::SetPaused(bool paused) {
    for (Component* c : SnapshotActiveComponents())
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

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
        delayedDestroys_.push_back({object->GetId(), Time::time_ + delaySeconds});
        return;
    }
    // Every Ref to the object, its children and their components reads empty from now on.
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        for (const auto& c : go.components_) {
            c->MarkDestroyed();
            routines_.StopAll(c->GetId());  // a destroyed host's routines never resume
        }
        go.MarkDestroyed();
        for (Transform* child : go.transform_->children_)
            mark(child->gameObject());
    };
    destroyQueue_.push_back(object);
    mark(*object);
}

void Engine::QueueDestroy(Component* component) {
    component->MarkDestroyed();
    routines_.StopAll(component->GetId());
    componentDestroyQueue_.push_back(component);
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    if (pendingLoad_) ActivatePendingScene();
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::exchange(componentDestroyQueue_, {});
        for (Component* c : components) {
            c->RunDisable();
            if (c->awoken_) c->OnDestroy();
            tweens_.KillTarget(c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::exchange(destroyQueue_, {});
        for (GameObject* go : objects)
            DestroyNow(go);
    }
}

void Engine::DestroyNow(GameObject* object) {
    // Parents hear OnDisable/OnDestroy before their children; then the tree is freed bottom-up. Every
    // object and component here was marked when it was queued, so a hook cannot queue one of them again.
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        tree.push_back(&go);
        for (Transform* child : go.transform_->children_)
            collect(child->gameObject());
    };
    collect(*object);
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->MarkDestroyed();
            c->RunDisable();
            if (c->awoken_ && c != go->transform_) c->OnDestroy();
            tweens_.KillTarget(c);
        }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        go->MarkDestroyed();
        if (Transform* parent = go->transform_->parent_) std::erase(parent->children_, go->transform_);
        go->transform_->parent_ = nullptr;
        go->transform_->children_.clear();
        auto owned = go->scene_->Release(go);  // freed here
    }
}

void Engine::DestroyScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (!root->IsDestroyed()) QueueDestroy(root, 0);
    ProcessDestroys();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because no scene of that name is registered.");
        return op;  // never completes, as the engine's loader would leave it
    }
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{name, op, Time::frameCount_});
    return op;
}

void Engine::LoadScene(const std::string& name) {
    LoadSceneAsync(name);
}

void Engine::ActivatePendingScene() {
    PendingLoad& load = *pendingLoad_;
    if (!load.op->allowSceneActivation) {
        load.op->progress = 0.9f;
        return;
    }
    auto pending = std::move(pendingLoad_);
    DestroyScene(*active_);
    active_ = std::make_unique<Scene>(pending->name);
    building_ = active_.get();
    BeginBuild();
    (*SceneManager::Find(pending->name))();
    building_ = nullptr;
    EndBuild();
    pending->op->progress = 1;
    pending->op->isDone = true;
}

}  // namespace engine
