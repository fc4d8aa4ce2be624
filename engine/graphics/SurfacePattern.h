// A pattern the renderer paints over a surface from the world position of each point it draws, laid on the
// x-z plane as a floor is seen from above, or up the upright faces of a wall: a floor of a thousand tiles,
// planks or stones is then one quad and a brick wall one box, which matters to a software OpenGL that pays
// for every vertex and triangle on the calling thread. The
// game picks the layout and its measures and colours; the colours multiply the material's colour (and the
// mesh's vertex colours), so a tinted material tints its pattern. Pieces vary in tone by a hash of their
// place, so the same floor looks the same on every run.
#pragma once

#include "engine/base/Math.h"

namespace engine {

struct SurfacePattern {
    enum class Layout {
        None,         ///< the material's colour alone
        Tiles,        ///< a grid of squares, each its own tone between colour and alt
        Checker,      ///< a grid of squares, colour and alt in turn
        Planks,       ///< rows along z of boards five times as long as wide, each row's joints shifted
        Flagstones,   ///< rows along x of stones of uneven length, each row's joints shifted
        Stripes,      ///< bands along z, colour and alt in turn
        BasketWeave,  ///< squares of three strips each, laid across and along in turn
        /// On upright faces, from y = 0 up: a plain band in `under`, courses of `size` metres from `from`
        /// to `to`, colour and alt in turn, each under a line of twice the joint, and a plain band in
        /// `over` above them. Faces that look up or down are left plain (a wall's top).
        Courses,
    };

    Layout layout = Layout::None;
    /// Metres: a square's side, a board's or band's width, a row of stones' depth. At least a centimetre.
    float size = 1;
    /// Metres of joint along each edge of a piece (two pieces meet across twice this); 0 for none.
    float joint = 0;
    /// How far a piece's tone may wander from colour towards alt, 0..1 (the layouts that do not alternate).
    float variation = 1;
    Color colour = Color::White(), alt = Color::White(), jointColour = Color::White();
    /// Courses only: metres above y = 0 where they start and end, and the bands below and above them.
    float from = 0, to = 0;
    Color under = Color::White(), over = Color::White();

    /// A grid of squares barely set apart, the second a shade darker with faint joints: ground that shows
    /// motion over it without being looked at.
    static constexpr SurfacePattern FaintChecker(float size) {
        return {Layout::Checker,         size, size * 0.02f, 0, Color::White(), {0.95f, 0.95f, 0.95f, 1},
                {0.88f, 0.88f, 0.88f, 1}};
    }

    constexpr bool operator==(const SurfacePattern&) const = default;
};

}  // namespace engine
