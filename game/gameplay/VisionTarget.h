// Something enemies can see (the player). Every live target is in one registry, in order of creation;
// an invisible target is never seen.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class VisionTarget : public engine::Component {
public:
    bool visible = true;

    bool CanBeSeen() const { return visible; }
    /// Every live target of the running engine, in order of creation.
    static const std::vector<VisionTarget*>& GetAll();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
