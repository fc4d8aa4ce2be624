// The bot's map of a level: square cells over the floor, each open when the player's body fits somewhere
// in it. Most open cells are roomy: the body stands at their centre with room to spare from every wall
// and crate. A cell too near a wall for that may still hold a spot where the body fits with a narrow
// margin (a doorway barely wider than the body, the gap between a crate and a wall): such a squeeze is
// open too, its spot where the body has the most room, and a step into or out of it is walkable only
// when the body passes the whole way along it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace game {

class BotGrid {
public:
    /// Cell side, metres.
    static constexpr float kCell = 0.5f;
    /// How far a roomy cell's centre stands from walls: the body's radius and a generous margin.
    static constexpr float kRoom = 0.5f;
    /// How much room a squeeze leaves the body on each side, metres: the sway of the stick about the path.
    static constexpr float kSqueezeMargin = 0.03f;
    /// The eight steps from a cell: the four sides, then the four corners.
    static constexpr int kSteps = 8;
    static constexpr std::array<int, kSteps> kStepX{1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr std::array<int, kSteps> kStepZ{0, 0, 1, -1, 1, -1, 1, -1};

    /// Reads the floor of the placed level (its navigation surface) and its static boxes, for a body of
    /// `bodyRadius` metres.
    void Build(float bodyRadius);
    bool Empty() const { return open_.empty(); }

    int Width() const { return width_; }
    int Depth() const { return depth_; }
    int Count() const { return width_ * depth_; }
    bool Open(int cell) const { return Valid(cell) && open_[cell] != kClosed; }
    bool Roomy(int cell) const { return Valid(cell) && open_[cell] == kRoomy; }
    /// The cell holding the point, or -1 off the grid.
    int CellOf(engine::Vec3 p) const;
    /// Where the body stands in an open cell: a roomy cell's centre, a squeeze's best spot.
    engine::Vec3 Spot(int cell) const { return spots_[cell]; }
    int X(int cell) const { return cell % width_; }
    int Z(int cell) const { return cell / width_; }
    int At(int x, int z) const { return x < 0 || z < 0 || x >= width_ || z >= depth_ ? -1 : z * width_ + x; }
    /// The cell one step `step` (0 .. kSteps - 1) from `cell`, or -1 off the grid.
    int Neighbour(int cell, int step) const { return At(X(cell) + kStepX[step], Z(cell) + kStepZ[step]); }
    /// The body can walk from the cell's spot to its neighbour's spot.
    bool Linked(int cell, int step) const { return Open(cell) && (links_[cell] >> step & 1) != 0; }
    /// The steps the body can walk from the cell, bit k for step k (0 for a closed cell).
    uint8_t Links(int cell) const { return Open(cell) ? links_[cell] : 0; }
    /// The neighbour a linked step leads to: the same cell as Neighbour, without its bounds checks.
    int LinkedNeighbour(int cell, int step) const { return cell + kStepX[step] + kStepZ[step] * width_; }
    /// What a linked step costs the planner, metres: its length, and more through a squeeze.
    float StepCost(int cell, int step) const { return stepCosts_[cell * kSteps + step]; }
    /// Calls `visit(cell)` for every cell whose spot may lie within `reach` of `p` in the plane (and a few
    /// beyond: the caller measures).
    template <class Visit>
    void ForCellsNear(engine::Vec3 p, float reach, Visit&& visit) const {
        // A spot lies inside its cell, so the cells meeting the square about the circle hold every spot
        // within reach; one more cell each way covers rounding at its edges.
        const auto index = [](float offset) { return static_cast<int>(std::floor(offset / kCell)); };
        const int x0 = std::max(0, index(p.x - reach - origin_.x) - 1);
        const int x1 = std::min(width_ - 1, index(p.x + reach - origin_.x) + 1);
        const int z0 = std::max(0, index(p.z - reach - origin_.y) - 1);
        const int z1 = std::min(depth_ - 1, index(p.z + reach - origin_.y) + 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                visit(z * width_ + x);
    }
    /// Every cell the straight segment crosses is roomy (sampled every quarter cell).
    bool Clear(engine::Vec3 from, engine::Vec3 to) const;
    /// The open cell whose spot is nearest to `p` within a few cells, or -1.
    int NearestOpen(engine::Vec3 p) const;

private:
    enum : uint8_t { kClosed, kSqueeze, kRoomy };
    bool Valid(int cell) const { return cell >= 0 && cell < Count(); }
    engine::Vec3 Centre(int cell) const;
    /// Closes every squeeze that no walk reaches from a roomy cell.
    void CloseStranded();
    /// The planner asks a step's cost for every cell it opens: worked out once per level.
    void FindStepCosts();
    float MeasuredStepCost(int cell, int step) const;

    engine::Vec2 origin_;
    int width_ = 0, depth_ = 0;
    std::vector<uint8_t> open_;
    std::vector<engine::Vec3> spots_;
    std::vector<uint8_t> links_;    // bit k: the step kStepX/Z[k] is walkable
    std::vector<float> stepCosts_;  // kSteps a cell, for its linked steps
};

}  // namespace game
