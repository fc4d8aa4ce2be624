// The frame loop and the owner of the loaded scenes, the routine scheduler and the main-thread queue.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// A module that takes part in the frame loop (physics, the interface canvas, the renderer).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After FixedUpdate, once per 0.02 s physics step.
    virtual void FixedStep(float /*dt*/) {}
    /// Before Update: input and pointer events.
    virtual void Input() {}
    /// After LateUpdate.
    virtual void Render() {}
};

/// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held back and
/// the load completes (isDone, progress 1) on the frame after activation is allowed.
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
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; one exists at a time.
    static Engine& Get();
    static bool Exists();

    /// Advances one frame of `frameSeconds` real time (1/60 in headless runs).
    void Step(float frameSeconds);
    /// Tells every active component that the application gained or lost focus.
    void SetFocus(bool hasFocus);
    /// Tells every active component that the application was paused or resumed.
    void SetPaused(bool paused);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    /// The active scene and the persistent one, in that order.
    std::vector<Scene*> LoadedScenes() { return {active_.get(), persistent_.get()}; }
    /// The scene new objects go to: the scene being built while a scene loads, else the active one.
    Scene& CreationScene() { return building_ ? *building_ : *active_; }

    /// Replaces the active scene by a new one built by the registered builder; everything but the
    /// persistent scene is destroyed. Takes effect at the end of the frame.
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

    /// Scenes by name and templates by resource path, registered for this engine's lifetime (each run
    /// of the game, and each test, starts with none).
    std::map<std::string, SceneBuilder>& SceneBuilders() { return sceneBuilders_; }
    std::map<std::string, TemplateBuilder>& TemplateBuilders() { return templateBuilders_; }

    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

    /// Calls fn for every component that is enabled, awake and on an object active in the hierarchy,
    /// over a snapshot taken now (components added meanwhile wait for the next snapshot).
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

private:
    friend class GameObject;
    friend class Component;

    void QueueDestroy(GameObject* object, float delaySeconds);
    void QueueDestroy(Component* component);
    void QueuePendingAwake(Component* component) { pendingAwake_.push_back(component); }
    void RunFixedSteps();
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyScene(Scene& scene);
    void ActivatePendingScene();
    std::vector<Component*> SnapshotActiveComponents();

    RoutineScheduler routines_;
    TweenManager tweens_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    // Marked objects keep their memory until the end of the frame, so plain pointers are safe here.
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        ObjectId object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        long requestedFrame;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::vector<EngineSystem*> systems_;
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
            if (go->IsDestroyed() || (!includeInactive && !go->IsActiveInHierarchy())) continue;
            if (T* c = go->template GetComponent<T>()) return c;
        }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Scene* scene : Engine::Get().LoadedScenes())
        for (const auto& go : scene->GetAllObjects()) {
            if (go->IsDestroyed() || (!includeInactive && !go->IsActiveInHierarchy())) continue;
            for (const auto& c : go->GetComponents())
                if (!c->IsDestroyed())
                    if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    return found;
}

}  // namespace engine
