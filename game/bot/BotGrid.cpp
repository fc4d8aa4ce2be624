#include "game/bot/BotGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/components/NavMeshSurface.h"
#include "engine/physics/components/BoxCollider.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PhysicsLayers.h"

namespace game {

using engine::Vec3;

namespace {

struct Block {
    Vec3 centre, half;
    float cosYaw, sinYaw;
    /// Distance in the plane from p to the box (0 inside).
    float Distance(Vec3 p) const {
        const float dx = p.x - centre.x, dz = p.z - centre.z;
        // Undoes the box's yaw, so the half extents can be compared along the box's own axes.
        const float lx = dx * cosYaw - dz * sinYaw, lz = dx * sinYaw + dz * cosYaw;
        // Inside the box both overshoots clamp to 0; a point 0.3 past one face and 0.4 past the
        // adjoining one is 0.5 away.
        const float ox = std::max(std::abs(lx) - half.x, 0.0f), oz = std::max(std::abs(lz) - half.z, 0.0f);
        return std::sqrt(ox * ox + oz * oz);
    }
};

// How far a squeeze's spot may lie from its cell's centre: each way, in steps of a tenth of the cell, so
// the best spot is never more than a twentieth of a cell off the middle of a doorway.
constexpr float kSpotStep = BotGrid::kCell / 10;
// A squeeze costs the planner this many times its length: the body scrapes along its sides, and a path
// over open floor forgives the stick's sway.
constexpr float kSqueezeCost = 3.0f;

// The floor and what stands on it, as far as the body's room goes.
class Room {
public:
    Room(engine::Vec2 floorMin, engine::Vec2 floorMax, std::vector<Block> blocks)
        : min_(floorMin), max_(floorMax), blocks_(std::move(blocks)) {}
    const std::vector<Block>& Blocks() const { return blocks_; }
    float ToEdge(Vec3 p) const { return std::min({p.x - min_.x, p.z - min_.y, max_.x - p.x, max_.y - p.z}); }
    /// The body's room at p: the distance to the floor's edge or the nearest of `near` (indices of
    /// Blocks()), whichever is less.
    float At(Vec3 p, const std::vector<int>& near) const {
        float room = ToEdge(p);
        for (const int b : near)
            room = std::min(room, blocks_[b].Distance(p));
        return room;
    }
    /// Every point of the segment has at least `room`.
    bool Passes(Vec3 from, Vec3 to, const std::vector<int>& near, float room) const {
        const int steps =
            std::max(1, static_cast<int>(std::ceil(engine::Distance(from, to) / (kSpotStep / 2))));
        for (int i = 1; i < steps; ++i)
            if (At(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), near) < room)
                return false;
        return true;
    }

private:
    engine::Vec2 min_, max_;
    std::vector<Block> blocks_;
};

std::vector<Block> WallsAndCrates() {
    std::vector<Block> blocks;
    for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
        if (box->isTrigger() || box->gameObject().layer != PhysicsLayers::Wall) continue;
        const engine::Transform& t = box->transform();
        const Vec3 s = t.GetLossyScale();
        const float yaw = t.GetRotation().EulerAngles().y * engine::kDeg2Rad;
        blocks.push_back({t.TransformPoint(box->center()),
                          {std::abs(box->size().x * s.x) / 2, 0, std::abs(box->size().z * s.z) / 2},
                          std::cos(yaw),
                          std::sin(yaw)});
    }
    return blocks;
}

}  // namespace

void BotGrid::Build(float bodyRadius) {
    open_.clear();
    const LevelController* level = LevelController::Existing();
    const auto* surface = level ? level->GetComponent<engine::NavMeshSurface>() : nullptr;
    if (!surface) return;
    origin_ = {surface->center.x - surface->size.x / 2, surface->center.z - surface->size.y / 2};
    width_ = std::max(1, static_cast<int>(std::ceil(surface->size.x / kCell)));
    depth_ = std::max(1, static_cast<int>(std::ceil(surface->size.y / kCell)));
    const Room room(origin_, origin_ + engine::Vec2{surface->size.x, surface->size.y}, WallsAndCrates());
    const float squeeze = bodyRadius + kSqueezeMargin;
    // Any point of a cell, and so of a step out of it, lies within this of the cell's centre.
    const float halfDiagonal = kCell * 0.7072f;
    std::vector<std::vector<int>> near(Count());
    open_.assign(Count(), kClosed);
    spots_.assign(Count(), {});
    for (int cell = 0; cell < Count(); ++cell) {
        const Vec3 c = Centre(cell);
        float nearest = std::numeric_limits<float>::max();
        for (size_t b = 0; b < room.Blocks().size(); ++b) {
            const float d = room.Blocks()[b].Distance(c);
            nearest = std::min(nearest, d);
            if (d < kRoom + halfDiagonal) near[cell].push_back(static_cast<int>(b));
        }
        spots_[cell] = c;
        if (room.ToEdge(c) > kRoom && nearest >= kRoom) {
            open_[cell] = kRoomy;
            continue;
        }
        if (std::min(room.ToEdge(c), nearest) < squeeze - halfDiagonal) continue;
        float best = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const Vec3 p = c + Vec3{(static_cast<float>(i) - 4.5f) * kSpotStep, 0,
                                        (static_cast<float>(j) - 4.5f) * kSpotStep};
                if (const float r = room.At(p, near[cell]); r > best) {
                    best = r;
                    spots_[cell] = p;
                }
            }
        if (best >= squeeze) open_[cell] = kSqueeze;
    }
    links_.assign(Count(), 0);
    std::vector<int> around;
    for (int cell = 0; cell < Count(); ++cell) {
        if (!Open(cell)) continue;
        for (int k = 0; k < kSteps; ++k) {
            const int next = Neighbour(cell, k);
            if (!Open(next)) continue;
            bool walkable;
            if (Roomy(cell) && Roomy(next)) {
                // Between roomy cells a diagonal step may not cut a corner.
                walkable = k < 4 || (Roomy(At(X(cell) + kStepX[k], Z(cell))) &&
                                     Roomy(At(X(cell), Z(cell) + kStepZ[k])));
            } else {
                // Neighbours share most of what stands near them: each block is measured once.
                around.clear();
                std::set_union(near[cell].begin(), near[cell].end(), near[next].begin(), near[next].end(),
                               std::back_inserter(around));
                walkable = room.Passes(Spot(cell), Spot(next), around, squeeze);
            }
            if (walkable) links_[cell] |= static_cast<uint8_t>(1u << k);
        }
    }
    CloseStranded();
    FindStepCosts();
}

void BotGrid::CloseStranded() {
    // A squeeze no walk leads into from open floor (a pocket behind a crate) would strand a body that
    // stopped in it: the planner starts from the cell the body stands in, and from there nothing is
    // reached. Steps are walkable both ways, so a flood from the roomy cells finds every squeeze worth
    // keeping.
    std::vector<int> reached;
    std::vector<uint8_t> seen(Count(), 0);
    for (int cell = 0; cell < Count(); ++cell)
        if (Roomy(cell)) {
            reached.push_back(cell);
            seen[cell] = 1;
        }
    for (size_t i = 0; i < reached.size(); ++i)
        for (int k = 0; k < kSteps; ++k) {
            const int next = Neighbour(reached[i], k);
            if (!Linked(reached[i], k) || seen[next]) continue;
            seen[next] = 1;
            reached.push_back(next);
        }
    for (int cell = 0; cell < Count(); ++cell)
        if (!seen[cell]) {
            open_[cell] = kClosed;
            links_[cell] = 0;
        }
}

void BotGrid::FindStepCosts() {
    stepCosts_.assign(static_cast<size_t>(Count()) * kSteps, 0);
    for (int cell = 0; cell < Count(); ++cell)
        for (int k = 0; k < kSteps; ++k)
            if (Linked(cell, k)) stepCosts_[cell * kSteps + k] = MeasuredStepCost(cell, k);
}

float BotGrid::MeasuredStepCost(int cell, int step) const {
    const int next = Neighbour(cell, step);
    if (Roomy(cell) && Roomy(next)) return (step >= 4 ? 1.4142f : 1.0f) * kCell;
    return engine::Distance(Spot(cell), Spot(next)) * kSqueezeCost;
}

int BotGrid::CellOf(Vec3 p) const {
    // Floor, not a plain cast, which would pull -0.4 to 0 and place an outside point in the first
    // cell.
    const int x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
    const int z = static_cast<int>(std::floor((p.z - origin_.y) / kCell));
    return At(x, z);
}

Vec3 BotGrid::Centre(int cell) const {
    return {origin_.x + (static_cast<float>(X(cell)) + 0.5f) * kCell, 0,
            origin_.y + (static_cast<float>(Z(cell)) + 0.5f) * kCell};
}

bool BotGrid::Clear(Vec3 from, Vec3 to) const {
    const Vec3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    const int steps = std::max(1, static_cast<int>(length / (kCell / 4)));
    for (int i = 0; i <= steps; ++i)
        if (!Roomy(CellOf(from + d * (static_cast<float>(i) / static_cast<float>(steps))))) return false;
    return true;
}

int BotGrid::NearestOpen(Vec3 p) const {
    const int home = CellOf(p);
    if (Open(home)) return home;
    if (home < 0) return -1;
    int best = -1;
    float bestDistance = 0;
    for (int dz = -3; dz <= 3; ++dz)
        for (int dx = -3; dx <= 3; ++dx) {
            const int cell = At(X(home) + dx, Z(home) + dz);
            if (!Open(cell)) continue;
            const float d = Distance(Spot(cell), {p.x, 0, p.z});
            if (best < 0 || d < bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}

}  // namespace game
