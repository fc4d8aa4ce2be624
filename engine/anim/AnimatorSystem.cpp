#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : EngineSystem(PhaseBit(SystemPhase::Update)) {
    engine.AddSystem(this);
}

void AnimatorSystem::Run(SystemPhase) {
    // Advancing runs no game code, so the list cannot change during the walk.
    const float dt = Time::deltaTime();
    for (Animator* animator : animators_.Items())
        animator->Advance(dt);
}

}  // namespace engine
