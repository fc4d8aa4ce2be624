/*
 * Plays a controller's states as an index plus a normalized time, and changes state when
 * conditions on the bools, floats and triggers hold. While enabled, the animator is registered
 * with the engine's AnimatorSystem, which calls Advance with the frame's delta time. Advance moves
 * the time on before it calls TryTransition, so exit times are tested against the updated value.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
const std::string kNoState;
}

const std::string& Animator::CurrentState() const {
    if (!controller || state_ < 0 || state_ >= static_cast<int>(controller->states.size())) return kNoState;
    return controller->states[static_cast<size_t>(state_)].name;
}

void Animator::Rebind() {
    bools_.clear();
    floats_.clear();
    triggers_.clear();
    state_ = controller && !controller->states.empty() ? 0 : -1;
    normalizedTime_ = 0;
}

void Animator::Advance(float seconds) {
    if (!controller || controller->states.empty()) return;
    if (state_ < 0 || state_ >= static_cast<int>(controller->states.size())) {
        state_ = 0;
        normalizedTime_ = 0;
    }
    const AnimatorStateDef& state = controller->states[static_cast<size_t>(state_)];
    // The floor keeps a zero or negative length from dividing by zero or reversing play. A 0.02 s
    // step at speed 2 in a 0.5 s state of speed 1 adds 0.02 * 2 / 0.5 = 0.08.
    const float length = std::max(state.length, 1e-4f);
    normalizedTime_ += seconds * speed * state.speed / length;
    TryTransition();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return GetBool(c.parameter);
        case AnimatorCondition::Mode::IfNot:
            return !GetBool(c.parameter);
        case AnimatorCondition::Mode::Trigger:
            return IsTriggerSet(c.parameter);
        case AnimatorCondition::Mode::Greater:
            return GetFloat(c.parameter) > c.threshold;
        case AnimatorCondition::Mode::Less:
            return GetFloat(c.parameter) < c.threshold;
    }
    return false;
}

bool Animator::TryTransition() {
    const std::string& current = controller->states[static_cast<size_t>(state_)].name;
    for (const AnimatorTransition& t : controller->transitions) {
        // An any-state transition skips its own target; otherwise a condition that stays true
        // would restart that state every frame.
        if (t.from.empty() ? t.to == current : t.from != current) continue;
        if (t.exitTime >= 0 && normalizedTime_ < t.exitTime) continue;
        if (t.conditions.empty() && t.exitTime < 0) continue;  // would fire every frame
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const auto& c) { return Holds(c); }))
            continue;
        const int next = controller->FindState(t.to);
        if (next < 0) continue;
        // Triggers are consumed after the target state is found, so a transition naming an unknown
        // state leaves them set for later ones.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) triggers_.erase(c.parameter);
        state_ = next;
        normalizedTime_ = 0;
        return true;
    }
    return false;
}

void Animator::OnEnable() {
    Engine::Get().State<AnimatorSystem>().Register(this);
}

void Animator::OnDisable() {
    Engine::Get().State<AnimatorSystem>().Unregister(this);
}

}  // namespace engine
