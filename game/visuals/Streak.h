// Lays a bullet's streak along the way it flies: the object turns to face its body's velocity after
// every move, so a fast shot reads as a line rather than a dot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/components/Rigidbody.h"

namespace game {

class Streak : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;

protected:
    void LateUpdate() override;
};

}  // namespace game
