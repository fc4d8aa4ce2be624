// Removes its effect object 2 s after it appears; a `selfdestruct_in` of 0 keeps it (the value is only
// a switch).
#pragma once

#include "engine/core/Component.h"

namespace game {

class SelfDestruct : public engine::Component {
public:
    static constexpr float kLifetime = 2;
    float selfdestruct_in = 4;

protected:
    void Start() override;
};

}  // namespace game
