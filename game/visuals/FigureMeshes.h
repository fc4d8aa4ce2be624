// The one figure every character is drawn as: legs, torso, arms and head in a single mesh (white, so the
// material gives its colour; limbs a little darker), standing with its feet at the origin and facing +z,
// about 1.9 m tall and 0.8 m across, and the same figure lying on its back (an enemy's dead shape).
// Each mesh is built once and shared, so all the characters of a level are drawn in one call.
#pragma once

#include <memory>

#include "engine/graphics/Mesh.h"

namespace game {

class FigureMeshes {
public:
    /// Height of the top of the head, metres.
    static constexpr float kHeight = 1.87f;
    /// Where the head's centre is, and its diameter.
    static constexpr engine::Vec3 kHead{0, 1.62f, 0};
    static constexpr float kHeadSize = 0.5f;

    static std::shared_ptr<const engine::Mesh> Standing();
    /// Lying along z, the head towards -z, its back on the floor, centred under the origin.
    static std::shared_ptr<const engine::Mesh> Lying();
};

}  // namespace game
