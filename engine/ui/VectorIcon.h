// Icons drawn from vector shapes, so the game ships no image files: an icon is a short list of discs,
// rings, rounded boxes, capsules and polygons in its own colours, painted in order over each other in
// the square from (-1, -1) at the bottom left to (1, 1) at the top right, under a dark outline around
// the whole that keeps it legible over any background. The canvas draws a sprite whose name is in its
// IconSet as that icon; other names keep their keyword shapes (SpriteShape.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct IconShape {
    enum class Kind { Disc, Ring, Box, Capsule, Polygon };
    Kind kind = Kind::Disc;
    Color color;
    std::vector<Vec2> points;  ///< the centre (disc, ring, box), both ends (capsule) or the corners (polygon)
    Vec2 halfSize;             ///< a box's half width and height
    float radius = 0;          ///< a disc's or ring's radius, a capsule's half thickness, a box's rounding
    float thickness = 0;       ///< a ring's half thickness
    float angle = 0;           ///< a box's turn, degrees anticlockwise
    bool cut = false;          ///< takes away what lies under it (a hole shows the outline's dark)

    static IconShape Disc(Vec2 centre, float radius, Color color);
    static IconShape Ring(Vec2 centre, float radius, float halfThickness, Color color);
    static IconShape Box(Vec2 centre, Vec2 halfSize, Color color, float rounding = 0, float angleDegrees = 0);
    static IconShape Capsule(Vec2 from, Vec2 to, float halfThickness, Color color);
    static IconShape Polygon(std::vector<Vec2> corners, Color color);
    /// The same shape as a hole.
    IconShape Cut() const;
    /// Signed distance from `p` to the shape's edge, negative inside (icon units).
    float Distance(Vec2 p) const;
};

using IconDrawing = std::vector<IconShape>;

/// Icons by sprite name.
class IconSet {
public:
    /// Adds the icon, or replaces the one of the same name.
    void Add(const std::string& name, IconDrawing drawing);
    /// The icon's index, or -1 when the name has none.
    int Find(std::string_view name) const;
    const IconDrawing& Drawing(int index) const { return drawings_[static_cast<size_t>(index)]; }
    const std::string& Name(int index) const { return names_[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(drawings_.size()); }

private:
    std::vector<IconDrawing> drawings_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> index_;
};

/// The icon as `size` x `size` RGBA pixels with straight alpha, top row first. The square's edge keeps a
/// margin for the outline; fully clear pixels carry the outline's colour so filtering leaves no fringe.
std::vector<uint8_t> RasterizeIcon(const IconDrawing& drawing, int size);

}  // namespace engine
