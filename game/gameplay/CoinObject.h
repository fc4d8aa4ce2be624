// A coin lying in a level: 10 money the moment the player walks over it, then it is gone. It carries a
// trigger volume and lies at a random yaw of 0, 10, ... 170 degrees.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CoinObject : public engine::Component {
public:
    static constexpr int kValue = 10;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
