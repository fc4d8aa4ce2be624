// Builds a level template from its map: the root with the level controller, the navigation surface and
// the lighting chooser; the floor; walls and crates as static boxes on the Wall layer; enemies of their
// kinds with their routes (a boss's hiding routes as groups of points); coins with their trigger
// volumes. Placing it puts the stage's player (and its camera) at the level's start.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/content/Catalogue.h"
#include "game/content/EnemyKinds.h"
#include "game/content/LevelMap.h"
#include "game/content/StageThemes.h"

namespace game {

class LevelBuilder {
public:
    /// Radius and height of the bodies of the player and the enemies, metres.
    static constexpr float kBodyRadius = 0.4f;
    static constexpr float kBodyHeight = 2;
    /// Height of a cone's apex above the floor: low enough that crates cut it.
    static constexpr float kConeHeight = 0.1f;
    /// Metres on a side of the floor's squares the level's still geometry is merged by: small enough that
    /// the camera's view leaves most of them out, large enough that those in view stay a few draws. With
    /// the floor's and walls' patterns painted by the shader a cell holds few vertices, so a draw saved
    /// (some 10 us of a software OpenGL's set-up) pays for far more vertices drawn out of view than it adds.
    static constexpr float kStaticCell = 16;

    /// The level of `map`, in its stage's `theme`; its bosses fight with the numbers of `boss`. An enemy
    /// whose kind is unknown is left out with a log line (the reader refuses such maps, so only a hand-made
    /// map meets it).
    static engine::GameObject* Build(const LevelMap& map, const EnemyKinds& kinds, const BossConfig& boss,
                                     const StageTheme& theme = {});
    /// A level that cannot be played: an empty root, with `why` in the log.
    static engine::GameObject* Unplayable(const std::string& name, const std::string& why);
};

}  // namespace game
