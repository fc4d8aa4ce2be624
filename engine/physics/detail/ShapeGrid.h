// The colliders that ray casts and character moves test, binned into one uniform grid over the level.
// Static colliders are binned when the level is set (and again when one of them changes); moving ones
// are re-binned into the same cells after each step. A ray walks the grid cell by cell (DDA) and tests
// only the shapes of the cells it crosses, so a short ray in a walled level tests a handful of boxes. A fan
// of rays from one point (a vision cone) gathers the shapes in its reach once and sweeps them by angle.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PlanarShape.h"

namespace engine {

class ShapeGrid {
public:
    struct Item {
        PlanarShape shape;
        uint32_t layerBit = 1;
        /// The world's collider slot.
        uint32_t owner = 0;
        bool trigger = false;
        /// The shape's bounds, kept by the grid when the item is binned (every query reads them).
        PlanarBounds bounds;
    };
    struct Hit {
        uint32_t owner = 0;
        float distance = 0;
    };
    /// What a query looks at: items whose layer is in `mask`, triggers only with `triggers`.
    struct Filter {
        uint32_t mask = 0xFFFFFFFFu;
        bool triggers = false;
        bool Accepts(const Item& item) const { return (item.layerBit & mask) && (triggers || !item.trigger); }
    };

    /// Replaces the static items (the vector is taken) and lays the grid over their bounds.
    void SetStatic(std::vector<Item>&& items, float cellSize);
    /// Fill, then IndexMoving(): the moving items of this step.
    std::vector<Item>& MovingItems() { return moving_; }
    void IndexMoving();

    /// The nearest item the ray enters within maxDistance at a height inside the item's extent.
    bool Raycast(const PlanarRay& ray, float maxDistance, Filter filter, Hit& hit);
    /// Every such item, nearest first (hits is cleared first).
    void RaycastAll(const PlanarRay& ray, float maxDistance, Filter filter, std::vector<Hit>& hits);
    /// A fan of rays from one origin, in angular order (each turned the same way from the one before, as a
    /// cone's are): distances[k] is what Raycast would find for rays[k], or maxDistance where it finds
    /// nothing. The items in the fan's reach are gathered once, and each is tested only against the rays
    /// that pass through the angle it spans, so a ray meets one or two boxes instead of walking cells.
    void RaycastFan(std::span<const PlanarRay> rays, float maxDistance, Filter filter,
                    std::span<float> distances);
    /// PhysicsWorld::FacingSides: the static boxes' sides that face the rays' origin, at its height, and
    /// meet the sector from ray `first` to ray `last` (the short way) within `radius`.
    bool FacingSides(const PlanarRay& first, const PlanarRay& last, float radius, Filter filter,
                     std::vector<OutlineSegment>& sides);
    /// Every item whose cells meet `bounds`, each once (out is cleared first); the caller tests the shape.
    void Near(const PlanarBounds& bounds, std::vector<const Item*>& out);

    const std::vector<Item>& StaticItems() const { return static_; }

private:
    struct Cells {
        std::vector<uint32_t> start;  // per cell, into items; one more than there are cells
        std::vector<uint32_t> items;
        std::vector<uint32_t> stamps;  // per item: the query that last tested it
        std::vector<uint32_t> cursor;  // per cell, while binning
    };
    // The moving items are re-binned every step, and a few of them over the thousands of cells of a level:
    // a list per cell (its items in increasing order, as a static cell has them), of which a new binning
    // clears only the cells the last one filled.
    struct MovingCells {
        static constexpr uint32_t kEnd = 0xFFFFFFFFu;
        struct Entry {
            uint32_t item, next;
        };
        std::vector<uint32_t> first;  // per cell: its first entry, or kEnd
        std::vector<Entry> entries;
        std::vector<uint32_t> filled;  // the cells whose first entry is set
        std::vector<uint32_t> stamps;  // per item: the query that last tested it
    };
    template <class Visit>
    void Walk(const PlanarRay& ray, float maxDistance, Visit&& visit) const;
    /// Calls visit(item, moving) once for every item whose cells meet `bounds` (the moving ones only
    /// `withMoving`) until it returns false.
    template <class Visit>
    void VisitNear(const PlanarBounds& bounds, bool withMoving, Visit&& visit);
    template <class OnHit>
    void Cast(const PlanarRay& ray, float maxDistance, Filter filter, OnHit&& onHit);
    /// Keeps each static item's bounds, then sorts the items into the cells their bounds meet.
    void BinStatic();
    /// Calls visit(item index) for the moving items binned in the cell, in increasing order.
    template <class Visit>
    void ForMovingIn(size_t cell, Visit&& visit) const {
        for (uint32_t e = movingCells_.first[cell]; e != MovingCells::kEnd; e = movingCells_.entries[e].next)
            visit(movingCells_.entries[e].item);
    }
    bool CellRange(const PlanarBounds& b, int& x0, int& z0, int& x1, int& z1) const;
    uint32_t NextStamp();
    /// The indices [first, last] of the fan's rays that may pass through `bounds` (false: none can).
    bool FanRange(const PlanarBounds& bounds, int& first, int& last) const;

    std::vector<Item> static_;
    std::vector<Item> moving_;
    Cells staticCells_;
    MovingCells movingCells_;
    std::vector<uint32_t> movingOutside_;
    uint32_t movingLayers_ = 0;  // the layers of the moving items, as bits  // moving items not wholly inside
                                 // the grid, tested by every query
    float minX_ = 0, minZ_ = 0, cell_ = 1, invCell_ = 1;
    int nx_ = 0, nz_ = 0;
    uint32_t stamp_ = 0;
    // The fan being cast: its origin, its frame (u along its middle ray, v across, v turned so that the
    // rays' slopes b / a along v over u grow along the fan), and those slopes; empty when the fan is too
    // wide for slopes to order its rays, and every item is then tested against every ray.
    float fanX_ = 0, fanZ_ = 0, fanUx_ = 0, fanUz_ = 0, fanVx_ = 0, fanVz_ = 0;
    std::vector<float> fanSlopes_;
    std::vector<const Item*> fanItems_;
    struct FanCandidate {
        float nearest;  // from the origin to the item's bounds
        const Item* item;
        int first, last;  // the rays through its angle
    };
    std::vector<FanCandidate> fanCandidates_;
};

}  // namespace engine
