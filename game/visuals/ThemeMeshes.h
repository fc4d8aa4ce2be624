// The meshes a stage theme is drawn with: the floor's pattern of tiles, planks or stripes; a wall in its
// style; and the props a crate of the map or the hero's disguise is drawn as. Their colours are in the
// vertex colours, so each is shown in a white material and the level's floor, walls and props stay one
// draw call each.
#pragma once

#include <memory>
#include <span>

#include "engine/base/Math.h"

#include "engine/graphics/Mesh.h"
#include "game/content/StageThemes.h"

namespace game {

class ThemeMeshes {
public:
    /// The top faces of the floor's tiles over a `width` x `depth` metre map, its corner at the origin,
    /// lying just over y = 0; the joints between them are left open, for the floor under them to show.
    /// Tiles wholly inside one of the `covered` rectangles (x-z: the feet of walls standing on the floor,
    /// which nobody sees through) are left out: a software OpenGL pays for every vertex it is given.
    static std::shared_ptr<const engine::Mesh> Floor(const StageTheme& theme, float width, float depth,
                                                     std::span<const engine::Rect> covered = {});
    /// A wall filling the unit box (centred on the origin), its sides in the theme's style and its top
    /// in the theme's top colour.
    static std::shared_ptr<const engine::Mesh> Wall(const StageTheme& theme);
    /// One prop of `kind` in the theme's prop colours, filling the unit box; a crate longer than it is
    /// deep shows a row of them.
    static std::shared_ptr<const engine::Mesh> Prop(const StageTheme& theme, PropKind kind);
};

}  // namespace game
