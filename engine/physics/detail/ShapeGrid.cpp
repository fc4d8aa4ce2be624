#include "engine/physics/detail/ShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Past this many cells a side the cells grow instead, so a huge level keeps a small grid.
constexpr int kMaxCellsPerSide = 1024;
// A fan's rays are ordered by their slopes across its middle ray only while each leans this far forward
// of it (the cosine of about 87 degrees); a wider fan is cast without the angular cut.
constexpr float kMinForward = 0.05f;
// Closer to an outline than this, a point's rays graze it or enter at once, and its sides stand for none
// of them.
constexpr float kOnOutline = 1e-4f;

}  // namespace

void ShapeGrid::SetStatic(std::vector<Item>&& items, float cellSize) {
    static_ = std::move(items);
    nx_ = nz_ = 0;
    if (!static_.empty()) {
        PlanarBounds all = static_.front().shape.Bounds();
        for (const Item& item : static_) {
            const PlanarBounds b = item.shape.Bounds();
            all = {std::min(all.minX, b.minX), std::min(all.minZ, b.minZ), std::max(all.maxX, b.maxX),
                   std::max(all.maxZ, b.maxZ)};
        }
        float width = all.maxX - all.minX, depth = all.maxZ - all.minZ;
        cell_ = std::max({cellSize, width / (kMaxCellsPerSide - 2), depth / (kMaxCellsPerSide - 2), 1e-3f});
        invCell_ = 1.0f / cell_;
        // One spare cell on each side keeps moving bodies that brush the outer walls inside the grid.
        minX_ = all.minX - cell_;
        minZ_ = all.minZ - cell_;
        nx_ = static_cast<int>(std::ceil(width * invCell_)) + 2;
        nz_ = static_cast<int>(std::ceil(depth * invCell_)) + 2;
    }
    BinStatic();
    IndexMoving();
}

void ShapeGrid::IndexMoving() {
    MovingCells& cells = movingCells_;
    const size_t cellCount = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    if (cells.first.size() != cellCount) {
        cells.first.assign(cellCount, MovingCells::kEnd);
    } else {
        for (const uint32_t c : cells.filled)
            cells.first[c] = MovingCells::kEnd;
    }
    cells.filled.clear();
    cells.entries.clear();
    cells.stamps.assign(moving_.size(), 0);
    movingOutside_.clear();
    movingLayers_ = 0;
    // Each entry goes in front of its cell's list: from the last item to the first, the lists come out in
    // increasing order.
    for (uint32_t i = static_cast<uint32_t>(moving_.size()); i-- > 0;) {
        Item& item = moving_[i];
        item.bounds = item.shape.Bounds();
        movingLayers_ |= item.layerBit;
        int x0, z0, x1, z1;
        if (!CellRange(item.bounds, x0, z0, x1, z1)) {
            movingOutside_.push_back(i);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const uint32_t c = static_cast<uint32_t>(z * nx_ + x);
                if (cells.first[c] == MovingCells::kEnd) cells.filled.push_back(c);
                cells.entries.push_back({i, cells.first[c]});
                cells.first[c] = static_cast<uint32_t>(cells.entries.size() - 1);
            }
    }
    std::reverse(movingOutside_.begin(), movingOutside_.end());
}

bool ShapeGrid::CellRange(const PlanarBounds& b, int& x0, int& z0, int& x1, int& z1) const {
    x0 = static_cast<int>(std::floor((b.minX - minX_) * invCell_));
    z0 = static_cast<int>(std::floor((b.minZ - minZ_) * invCell_));
    x1 = static_cast<int>(std::floor((b.maxX - minX_) * invCell_));
    z1 = static_cast<int>(std::floor((b.maxZ - minZ_) * invCell_));
    return x0 >= 0 && z0 >= 0 && x1 < nx_ && z1 < nz_;
}

void ShapeGrid::BinStatic() {
    std::vector<Item>& items = static_;
    Cells& cells = staticCells_;
    for (Item& item : items)
        item.bounds = item.shape.Bounds();
    // Counting sort into cells: count, prefix sums, fill. The vectors keep their capacity between levels.
    const size_t cellCount = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    cells.start.assign(cellCount + 1, 0);
    cells.stamps.assign(items.size(), 0);
    auto forCells = [&](const Item& item, auto&& fn) {
        int x0, z0, x1, z1;
        // Static items lie inside by construction; clamp against rounding at the edge.
        CellRange(item.bounds, x0, z0, x1, z1);
        x0 = std::max(x0, 0), z0 = std::max(z0, 0), x1 = std::min(x1, nx_ - 1), z1 = std::min(z1, nz_ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                fn(static_cast<size_t>(z) * nx_ + x);
    };
    for (const Item& item : items)
        forCells(item, [&](size_t c) { ++cells.start[c + 1]; });
    for (size_t c = 0; c < cellCount; ++c)
        cells.start[c + 1] += cells.start[c];
    cells.items.resize(cells.start[cellCount]);
    cells.cursor.assign(cells.start.begin(), cells.start.end() - 1);
    for (uint32_t i = 0; i < items.size(); ++i)
        forCells(items[i], [&](size_t c) { cells.items[cells.cursor[c]++] = i; });
}

uint32_t ShapeGrid::NextStamp() {
    if (++stamp_ == 0) {
        // Wrapped after four billion queries: forget every stamp so none matches by accident.
        std::fill(staticCells_.stamps.begin(), staticCells_.stamps.end(), 0);
        std::fill(movingCells_.stamps.begin(), movingCells_.stamps.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

template <class Visit>
void ShapeGrid::Walk(const PlanarRay& ray, float maxDistance, Visit&& visit) const {
    if (nx_ == 0) return;
    // Clip the ray to the grid.
    float t0 = 0, t1 = maxDistance;
    const float maxX = minX_ + nx_ * cell_, maxZ = minZ_ + nz_ * cell_;
    auto clip = [&](float o, float d, float lo, float hi) {
        if (std::abs(d) < 1e-12f) return o >= lo && o <= hi;
        float a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(ray.ox, ray.dx, minX_, maxX) || !clip(ray.oz, ray.dz, minZ_, maxZ)) return;

    int ix = std::clamp(static_cast<int>((ray.ox + ray.dx * t0 - minX_) * invCell_), 0, nx_ - 1);
    int iz = std::clamp(static_cast<int>((ray.oz + ray.dz * t0 - minZ_) * invCell_), 0, nz_ - 1);
    const int stepX = ray.dx > 0 ? 1 : -1, stepZ = ray.dz > 0 ? 1 : -1;
    const bool movesX = std::abs(ray.dx) >= 1e-12f, movesZ = std::abs(ray.dz) >= 1e-12f;
    float tMaxX = movesX ? (minX_ + (ix + (ray.dx > 0)) * cell_ - ray.ox) / ray.dx : kInf;
    float tMaxZ = movesZ ? (minZ_ + (iz + (ray.dz > 0)) * cell_ - ray.oz) / ray.dz : kInf;
    const float tDeltaX = movesX ? cell_ / std::abs(ray.dx) : kInf;
    const float tDeltaZ = movesZ ? cell_ / std::abs(ray.dz) : kInf;
    // The step is chosen without a branch: which axis comes next is a coin toss along a fan of rays,
    // and a mispredicted branch per cell would cost more than the cell's tests.
    const long cellStepX = stepX, cellStepZ = static_cast<long>(stepZ) * nx_;
    long cell = static_cast<long>(iz) * nx_ + ix;
    for (;;) {
        const float cutoff = visit(static_cast<size_t>(cell));
        const bool alongX = tMaxX < tMaxZ;
        const float tNext = alongX ? tMaxX : tMaxZ;
        if (tNext > cutoff || tNext > t1) return;
        ix += alongX ? stepX : 0;
        iz += alongX ? 0 : stepZ;
        if (static_cast<unsigned>(ix) >= static_cast<unsigned>(nx_) ||
            static_cast<unsigned>(iz) >= static_cast<unsigned>(nz_))
            return;
        cell += alongX ? cellStepX : cellStepZ;
        tMaxX += alongX ? tDeltaX : 0;
        tMaxZ += alongX ? 0 : tDeltaZ;
    }
}

template <class OnHit>
void ShapeGrid::Cast(const PlanarRay& ray, float maxDistance, Filter filter, OnHit&& onHit) {
    const uint32_t stamp = NextStamp();
    float cutoff = maxDistance;
    auto test = [&](const std::vector<Item>& items, std::vector<uint32_t>& stamps, uint32_t i) {
        if (stamps[i] == stamp) return;
        stamps[i] = stamp;
        const Item& item = items[i];
        float t;
        if (!filter.Accepts(item) || !item.shape.RayEnter(ray, cutoff, t)) return;
        if (item.shape.ContainsHeight(ray.oy + ray.dy * t)) cutoff = onHit(item.owner, t);
    };
    for (uint32_t i : movingOutside_)
        test(moving_, movingCells_.stamps, i);
    Walk(ray, maxDistance, [&](size_t cell) {
        for (uint32_t k = staticCells_.start[cell], end = staticCells_.start[cell + 1]; k < end; ++k)
            test(static_, staticCells_.stamps, staticCells_.items[k]);
        ForMovingIn(cell, [&](uint32_t i) { test(moving_, movingCells_.stamps, i); });
        return cutoff;
    });
}

bool ShapeGrid::Raycast(const PlanarRay& ray, float maxDistance, Filter filter, Hit& hit) {
    bool found = false;
    Cast(ray, maxDistance, filter, [&](uint32_t owner, float t) {
        hit = {owner, t};
        found = true;
        return t;  // only nearer items matter from here on
    });
    return found;
}

void ShapeGrid::RaycastAll(const PlanarRay& ray, float maxDistance, Filter filter, std::vector<Hit>& hits) {
    hits.clear();
    Cast(ray, maxDistance, filter, [&](uint32_t owner, float t) {
        hits.push_back({owner, t});
        return maxDistance;
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

void ShapeGrid::RaycastFan(std::span<const PlanarRay> rays, float maxDistance, Filter filter,
                           std::span<float> distances) {
    const int n = static_cast<int>(rays.size());
    std::fill(distances.begin(), distances.begin() + n, maxDistance);
    if (n == 0) return;
    fanX_ = rays[0].ox, fanZ_ = rays[0].oz;
    PlanarBounds reach{fanX_, fanZ_, fanX_, fanZ_};
    for (const PlanarRay& r : rays) {
        const float x = r.ox + r.dx * maxDistance, z = r.oz + r.dz * maxDistance;
        reach = {std::min(reach.minX, x), std::min(reach.minZ, z), std::max(reach.maxX, x),
                 std::max(reach.maxZ, z)};
    }
    Near(reach, fanItems_);

    const PlanarRay& middle = rays[n / 2];
    const float length = std::sqrt(middle.dx * middle.dx + middle.dz * middle.dz);
    fanSlopes_.clear();
    if (length > 1e-6f) {
        fanUx_ = middle.dx / length, fanUz_ = middle.dz / length;
        fanVx_ = -fanUz_, fanVz_ = fanUx_;
        const float turn = n > 1 ? (rays[n - 1].dx * fanVx_ + rays[n - 1].dz * fanVz_) -
                                       (rays[0].dx * fanVx_ + rays[0].dz * fanVz_)
                                 : 1;
        if (turn < 0) fanVx_ = -fanVx_, fanVz_ = -fanVz_;
        for (const PlanarRay& r : rays) {
            const float a = r.dx * fanUx_ + r.dz * fanUz_, b = r.dx * fanVx_ + r.dz * fanVz_;
            const float slope = b / a;
            if (!(a > kMinForward * length) || (!fanSlopes_.empty() && slope < fanSlopes_.back())) {
                fanSlopes_.clear();
                break;
            }
            fanSlopes_.push_back(slope);
        }
    }

    fanCandidates_.clear();
    for (const Item* item : fanItems_) {
        if (!filter.Accepts(*item)) continue;
        int first = 0, last = n - 1;
        if (!fanSlopes_.empty() && !FanRange(item->bounds, first, last)) continue;
        const PlanarBounds& b = item->bounds;
        const float dx = std::max({b.minX - fanX_, 0.0f, fanX_ - b.maxX});
        const float dz = std::max({b.minZ - fanZ_, 0.0f, fanZ_ - b.maxZ});
        fanCandidates_.push_back({std::sqrt(dx * dx + dz * dz), item, first, last});
    }
    // Nearest first: a ray already stopped short of an item's bounds cannot reach the item, so most rays
    // meet only the first item in their way.
    std::sort(fanCandidates_.begin(), fanCandidates_.end(),
              [](const FanCandidate& a, const FanCandidate& b) { return a.nearest < b.nearest; });
    for (const FanCandidate& c : fanCandidates_) {
        // A hair inside the bounds' distance, so that rounding never drops an item touched at it.
        const float reach = c.nearest * (1 - 1e-5f) - 1e-5f;
        for (int k = c.first; k <= c.last; ++k) {
            if (distances[k] < reach) continue;
            const PlanarRay& ray = rays[k];
            float t;
            if (c.item->shape.RayEnter(ray, distances[k], t) &&
                c.item->shape.ContainsHeight(ray.oy + ray.dy * t))
                distances[k] = t;
        }
    }
}

bool ShapeGrid::FanRange(const PlanarBounds& b, int& first, int& last) const {
    if (b.minX <= fanX_ && fanX_ <= b.maxX && b.minZ <= fanZ_ && fanZ_ <= b.maxZ) return true;  // every ray
    // The slopes the bounds span: those of their corners ahead of the origin and, where the bounds cross
    // the line through the origin across the fan, an unbounded end on the side they cross it.
    const float cx[4] = {b.minX, b.maxX, b.maxX, b.minX}, cz[4] = {b.minZ, b.minZ, b.maxZ, b.maxZ};
    float a[4], across[4];
    for (int i = 0; i < 4; ++i) {
        const float x = cx[i] - fanX_, z = cz[i] - fanZ_;
        a[i] = x * fanUx_ + z * fanUz_;
        across[i] = x * fanVx_ + z * fanVz_;
    }
    float lo = kInf, hi = -kInf;
    for (int i = 0; i < 4; ++i) {
        if (a[i] > 0) {
            lo = std::min(lo, across[i] / a[i]);
            hi = std::max(hi, across[i] / a[i]);
        }
        const int j = (i + 1) % 4;
        if ((a[i] > 0) != (a[j] > 0)) {
            const float crossing = across[i] + (across[j] - across[i]) * (a[i] / (a[i] - a[j]));
            if (crossing >= 0) hi = kInf;
            if (crossing <= 0) lo = -kInf;
        }
    }
    if (lo > hi) return false;  // wholly behind the origin
    // One ray more on each side: a ray grazing a corner must not be lost to rounding.
    first =
        static_cast<int>(std::lower_bound(fanSlopes_.begin(), fanSlopes_.end(), lo) - fanSlopes_.begin()) - 1;
    last = static_cast<int>(std::upper_bound(fanSlopes_.begin(), fanSlopes_.end(), hi) - fanSlopes_.begin());
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(fanSlopes_.size()) - 1);
    return first <= last;
}

template <class Visit>
void ShapeGrid::VisitNear(const PlanarBounds& bounds, bool withMoving, Visit&& visit) {
    const uint32_t stamp = NextStamp();
    auto take = [&](const std::vector<Item>& items, std::vector<uint32_t>& stamps, uint32_t i, bool moving) {
        if (stamps[i] == stamp) return true;
        stamps[i] = stamp;
        return visit(items[i], moving);
    };
    if (withMoving)
        for (uint32_t i : movingOutside_)
            if (!take(moving_, movingCells_.stamps, i, true)) return;
    if (nx_ == 0) return;
    int x0, z0, x1, z1;
    CellRange(bounds, x0, z0, x1, z1);
    x0 = std::max(x0, 0), z0 = std::max(z0, 0), x1 = std::min(x1, nx_ - 1), z1 = std::min(z1, nz_ - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * nx_ + x;
            for (uint32_t k = staticCells_.start[cell]; k < staticCells_.start[cell + 1]; ++k)
                if (!take(static_, staticCells_.stamps, staticCells_.items[k], false)) return;
            if (!withMoving) continue;
            for (uint32_t e = movingCells_.first[cell]; e != MovingCells::kEnd;
                 e = movingCells_.entries[e].next)
                if (!take(moving_, movingCells_.stamps, movingCells_.entries[e].item, true)) return;
        }
}

void ShapeGrid::Near(const PlanarBounds& bounds, std::vector<const Item*>& out) {
    out.clear();
    VisitNear(bounds, true, [&](const Item& item, bool) {
        if (item.bounds.Overlaps(bounds)) out.push_back(&item);
        return true;
    });
}

bool ShapeGrid::FacingSides(const PlanarRay& first, const PlanarRay& last, float radius, Filter filter,
                            std::vector<OutlineSegment>& sides) {
    sides.clear();
    const float x = first.ox, y = first.oy, z = first.oz;
    // The sector's bounds: the apex, the ends of its edges, and the ends of the axes it holds.
    PlanarBounds reach{x, z, x, z};
    auto include = [&](float dx, float dz) {
        const float length = std::sqrt(dx * dx + dz * dz);
        if (!(length > 0)) return;
        const float px = x + dx / length * radius, pz = z + dz / length * radius;
        reach = {std::min(reach.minX, px), std::min(reach.minZ, pz), std::max(reach.maxX, px),
                 std::max(reach.maxZ, pz)};
    };
    include(first.dx, first.dz);
    include(last.dx, last.dz);
    const float turn = first.dx * last.dz - first.dz * last.dx;
    for (const auto& [ax, az] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
        const bool between =
            (first.dx * az - first.dz * ax) * turn >= 0 && (ax * last.dz - az * last.dx) * turn >= 0;
        if (between && ax * (first.dx + last.dx) + az * (first.dz + last.dz) > 0) include(ax, az);
    }
    bool usable = true;
    // Mostly nothing that moves is on the mask's layers (a cone looks for walls): then no moving list is
    // walked.
    VisitNear(reach, (filter.mask & movingLayers_) != 0, [&](const Item& item, bool moving) {
        if (!filter.Accepts(item) || !item.shape.ContainsHeight(y)) return true;
        // Moving bodies are not outlined: their sides would be a step old by the time a cone is drawn. A
        // box's sides out of the range the caller clips; a round or moving shape matters only within it.
        if (moving || !item.shape.IsBox()) {
            usable = !item.shape.OverlapsCircle(x, z, radius);
            return usable;
        }
        const SidesSeen facing = item.shape.SidesFacing(x, z, kOnOutline);
        usable = facing.place != SidesSeen::Place::OnOutline;
        for (int i = 0; i < facing.count; ++i) {
            const float* s = facing.sides[i];
            sides.push_back({s[0], s[1], s[2], s[3]});
        }
        return usable;
    });
    return usable;
}

}  // namespace engine
