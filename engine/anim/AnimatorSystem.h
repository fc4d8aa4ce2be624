// Advances every enabled Animator of the running engine once per frame, in the update phase, by the
// frame's game time. Created with the engine's first enabled animator, it lives as long as the engine.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    explicit AnimatorSystem(Engine& engine);

    void Register(Animator* animator) { animators_.Add(animator); }
    void Unregister(Animator* animator) { animators_.Remove(animator); }
    /// The enabled animators, in the order they were enabled.
    const std::vector<Animator*>& Animators() const { return animators_.Items(); }

    /// Advances each animator by Time::deltaTime().
    void Run(SystemPhase phase) override;

private:
    ComponentRegistry<Animator> animators_;
};

}  // namespace engine
