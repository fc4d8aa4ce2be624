// The shared looks of one level: a sand-coloured tiled floor, slate walls with a lighter top so the
// corridors read from above, wooden crates with darker bands, gold coins that turn, and the material
// every vision cone of the level shares (see-through, lit by the level's light, its "_Glossiness" set
// by the level's lighting choice).
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "game/content/LevelMap.h"

namespace game {

class LevelLooks {
public:
    LevelLooks();

    /// The floor of a `width` x `depth` metre map (its corner at the origin) and the yard around it,
    /// under `root`.
    void Floor(engine::GameObject* root, float width, float depth) const;
    /// Shows `box`, a node scaled to the block's size, as a wall or a crate.
    void Block(engine::GameObject* box, LevelBlockKind kind) const;
    /// Shows the mesh a vision cone writes on `cone` in the shared cone material (before the cone's
    /// component is added, so that it finds the mesh filter).
    void Cone(engine::GameObject* cone) const;
    /// Shows a coin standing 0.55 m over `coin`, turning.
    void Coin(engine::GameObject* coin) const;

    /// The material every cone of the level shares.
    const std::shared_ptr<engine::Material>& coneMaterial() const { return cone_; }

private:
    std::shared_ptr<engine::Material> floor_, wall_, ground_, crate_, coin_, coinGlow_, cone_;
};

}  // namespace game
