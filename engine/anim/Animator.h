// An animation controller on an object: the game sets bools, triggers, floats and the playback speed;
// the engine's animator system advances the current state once per frame in the update phase (after
// Update, its routines and tweens), in game time, the same with or without a window, so that tests, bots
// and the renderer read one pose state (CurrentState, NormalizedTime).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    /// What this animator plays; without one it only keeps its parameters. Set before the first frame,
    /// or call Rebind after changing it.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  ///< playback speed factor

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    /// A trigger stays set until a transition consumes it (or ResetTrigger).
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

    /// Name of the state playing; empty without a controller.
    const std::string& CurrentState() const;
    /// How far the current state has played: 0 at its start, 1 after one play, on beyond 1 while it loops
    /// or holds its last pose.
    float NormalizedTime() const { return normalizedTime_; }

    /// Back to the initial pose: the controller's first state at time 0, every trigger cleared and every
    /// bool and float back to its default (false, 0).
    void Rebind();
    /// Plays `seconds` of game time: advances the current state by seconds * speed, then takes the first
    /// transition that holds. The animator system calls it each frame; tests may call it directly.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransition();

    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
    int state_ = -1;  // index in the controller's states; -1 until the first advance
    float normalizedTime_ = 0;
};

}  // namespace engine
