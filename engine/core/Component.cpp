/*
 * Turns enabling, waking, starting and destroying into hook calls that run once or in pairs,
 * guarded by flags set before each hook so a nested call returns early. Changes to frame-call
 * membership go to the engine's phase lists. Coroutines and destruction are handed to the running
 * engine.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() {
    // The engine forgets a component before freeing it; this covers one freed with its scene outright.
    if (member_ >= 0 && Engine::Exists()) Engine::Get().Phases().Forget(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_->IsActiveInHierarchy();
}

void Component::MarkPhasesDirty() {
    if (phases_) Engine::Get().Phases().MarkDirty(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    MarkPhasesDirty();
    // Otherwise only the flag changes. Disabling from within Awake gets past this, but RunDisable
    // returns because OnEnable has not run.
    if (!awoken_ || !gameObject_->IsActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    MarkPhasesDirty();
    Awake();
}

void Component::RunEnable() {
    if (enableCalled_ || IsDestroyed()) return;
    enableCalled_ = true;
    OnEnable();
}

// Unlike RunEnable, this does not test IsDestroyed: the engine marks a component destroyed first
// and still needs its OnDisable here.
void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    Engine::Get().Routines().StopAll(routines_);
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    MarkPhasesDirty();
    Start();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Coroutine couldn't be started because '" + gameObject_->GetName() +
                     "' is inactive or its component is disabled; start it from OnEnable or Start instead.");
        return {};
    }
    return Engine::Get().Routines().Start(routines_, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) Engine::Get().Routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    Engine::Get().Routines().StopAll(routines_);
}

void Component::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead.");
        return;
    }
    // Marks it destroyed and stops its routines now; OnDisable, OnDestroy and freeing wait until
    // queued destroys are processed.
    Engine::Get().QueueDestroy(component);
}

}  // namespace engine
