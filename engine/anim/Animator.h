// Animation controller parameters: the game sets bools, triggers and floats and the playback speed;
// the window build's character renderer reads them to pick a pose.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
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
    /// A trigger stays set until the renderer consumes it (or ResetTrigger).
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    /// True once per SetTrigger: reading consumes it.
    bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) > 0; }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

    float speed = 1;  ///< playback speed factor

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

}  // namespace engine
