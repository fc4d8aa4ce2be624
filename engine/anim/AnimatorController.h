// What an animator plays: named states, each with a length and whether it loops, and the transitions
// between them, taken when their conditions on the animator's parameters hold. Plain data, shared by
// every animator that plays it (a character's controller, built once).
#pragma once

#include <string>
#include <vector>

namespace engine {

/// One test on a parameter. A Trigger condition holds while the trigger is set and consumes it when its
/// transition is taken.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Trigger, Greater, Less };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;  ///< Greater, Less
};

struct AnimatorTransition {
    std::string from;  ///< empty: from any state (but never into the state it is in)
    std::string to;
    std::vector<AnimatorCondition> conditions;  ///< all must hold; none: taken on exit time alone
    /// Normalized time of `from` the transition waits for (1: the end of one play); negative: none.
    float exitTime = -1;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;  ///< seconds of one play at speed 1
    bool loop = true;  ///< past the end the pose wraps round (true) or holds its last frame (false)
    float speed = 1;   ///< multiplies the animator's speed
};

class AnimatorController {
public:
    /// The first state is where an animator starts (and returns to on Rebind).
    std::vector<AnimatorStateDef> states;
    /// Tried in order; the first whose conditions hold is taken, at most one per frame.
    std::vector<AnimatorTransition> transitions;

    /// Index of the state with this name, or -1.
    int FindState(const std::string& name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
