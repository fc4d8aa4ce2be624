/*
 * Clears the object's rotation in LateUpdate, after the frame's Update turns.
 */
#include "game/visuals/SquareToTheMap.h"

#include "engine/core/GameObject.h"

namespace game {

void SquareToTheMap::LateUpdate() {
    transform().SetRotation(engine::Quat::Identity());
}

}  // namespace game
