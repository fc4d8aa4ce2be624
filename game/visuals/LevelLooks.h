// The shared looks of one level, in its stage's theme: the floor's pattern, walls in the theme's style
// with a top that sets the corridors apart from above, the theme's props for crates, the yard beyond the
// walls, gold coins that turn, and the material every vision cone of the level shares (see-through, lit
// by the level's light, its "_Glossiness" set by the level's lighting choice), and the alarm a cone turns to
// when its guard sees the player: one red, unlit, so that no lighting setup tints it.
#pragma once

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "game/content/LevelMap.h"
#include "game/content/StageThemes.h"

namespace game {

class LevelLooks {
public:
    /// The looks of `theme`; the default theme is the sand floor and slate walls of a stage without one.
    explicit LevelLooks(const StageTheme& theme = {});

    /// The floor of a `width` x `depth` metre map (its corner at the origin), its pattern painted from
    /// the world's x-z position, and the yard around it, under `root`.
    void Floor(engine::GameObject* root, float width, float depth) const;
    /// The stage's tint of the lighting setup, on the level's `root`.
    void Mood(engine::GameObject* root) const;
    /// Shows `box`, a node scaled to the block's size, as a wall or a crate (a row of props when long).
    void Block(engine::GameObject* box, LevelBlockKind kind) const;
    /// Shows the mesh a vision cone writes on `cone` in the shared cone material (before the cone's
    /// component is added, so that it finds the mesh filter).
    void Cone(engine::GameObject* cone) const;
    /// Shows a coin standing 0.55 m over `coin`, turning.
    void Coin(engine::GameObject* coin) const;

    /// The material every cone of the level shares.
    const std::shared_ptr<engine::Material>& coneMaterial() const { return cone_; }
    /// What a cone shows while its guard sees the player.
    const std::shared_ptr<engine::Material>& alarmConeMaterial() const { return alarmCone_; }
    /// The alarm's colour; its alpha is how much of the floor it covers.
    static constexpr engine::Color kAlarmColour{1.0f, 0.1f, 0.08f, 0.6f};

private:
    StageTheme theme_;
    std::shared_ptr<const engine::Mesh> wallMesh_, propMesh_;
    using MaterialsByHeight = std::map<float, std::shared_ptr<engine::Material>>;
    /// The shared white material, `gloss` glossy, of blocks `height` metres tall from `cache`, painted
    /// with `pattern(height)`; made when first asked for.
    template <class Pattern>
    static const std::shared_ptr<engine::Material>& BlockMaterial(MaterialsByHeight& cache, float height,
                                                                  float gloss, Pattern pattern);

    // The floor's colours are its pattern's; walls and props carry theirs in their meshes and their
    // patterns' bands, under white materials.
    std::shared_ptr<engine::Material> floor_, ground_, coin_, coinGlow_, cone_, alarmCone_;
    // Painted bands are measured up from the floor, so walls and props of each height have a material of
    // their own (shared, so they stay one draw); made as the blocks are built.
    mutable MaterialsByHeight walls_, props_;
};

}  // namespace game
