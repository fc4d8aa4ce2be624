// The bot's map of a level: square cells over the floor, each open when the player's body fits at its
// centre with a little room to spare from every wall and crate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace game {

class BotGrid {
public:
    /// Cell side, metres.
    static constexpr float kCell = 0.5f;
    /// How far a cell's centre must stay from walls: the body's radius and a margin.
    static constexpr float kClearance = 0.5f;

    /// Reads the floor of the placed level (its navigation surface) and its static boxes.
    void Build();
    bool Empty() const { return open_.empty(); }

    int Width() const { return width_; }
    int Depth() const { return depth_; }
    int Count() const { return width_ * depth_; }
    bool Open(int cell) const { return cell >= 0 && cell < Count() && open_[cell] != 0; }
    /// The cell holding the point, or -1 off the grid.
    int CellOf(engine::Vec3 p) const;
    engine::Vec3 Centre(int cell) const;
    int X(int cell) const { return cell % width_; }
    int Z(int cell) const { return cell / width_; }
    int At(int x, int z) const { return x < 0 || z < 0 || x >= width_ || z >= depth_ ? -1 : z * width_ + x; }
    /// Every cell the straight segment crosses is open (sampled every quarter cell).
    bool Clear(engine::Vec3 from, engine::Vec3 to) const;
    /// The open cell nearest to `p` within a few cells, or -1.
    int NearestOpen(engine::Vec3 p) const;

private:
    engine::Vec2 origin_;
    int width_ = 0, depth_ = 0;
    std::vector<uint8_t> open_;
};

}  // namespace game
