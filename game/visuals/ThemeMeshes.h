// The meshes a stage theme is drawn with: a wall in its style, and the props a crate of the map or the
// hero's disguise is drawn as (the floor's pattern and the walls' bands are painted by the renderer, see
// WallPattern and LevelLooks). Their colours are in the vertex colours, so
// each is shown in a white material and the level's walls and props stay one draw call each.
#pragma once

#include <memory>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/SurfacePattern.h"
#include "game/content/StageThemes.h"

namespace game {

class ThemeMeshes {
public:
    /// A wall filling the unit box (centred on the origin): its sides white, for WallPattern to paint in
    /// the theme's style, and its top in the theme's top colour.
    static std::shared_ptr<const engine::Mesh> Wall(const StageTheme& theme);
    /// The pattern a wall's material paints over that mesh's sides, for walls `height` metres tall
    /// standing on y = 0: the bands and courses of the theme's style.
    static engine::SurfacePattern WallPattern(const StageTheme& theme, float height);
    /// One prop of `kind` in the theme's prop colours, filling the unit box; a crate longer than it is
    /// deep shows a row of them.
    static std::shared_ptr<const engine::Mesh> Prop(const StageTheme& theme, PropKind kind);
};

}  // namespace game
