// The engine systems a level needs, made with the game's physics settings: the physics world and the
// navigation agents. Construct one after the Engine and keep it for the engine's life.
#pragma once

#include "engine/nav/components/NavSystem.h"
#include "engine/physics/components/PhysicsSystem.h"

namespace game {

class GameplaySystems {
public:
    GameplaySystems();
    GameplaySystems(const GameplaySystems&) = delete;
    GameplaySystems& operator=(const GameplaySystems&) = delete;

    engine::PhysicsSystem& physics() { return physics_; }
    engine::NavSystem& navigation() { return navigation_; }

private:
    engine::NavSystem navigation_;
    engine::PhysicsSystem physics_;
};

}  // namespace game
