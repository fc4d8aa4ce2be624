/*
 * Turns the placed level into a flat grid of open and closed cells and answers position and path
 * queries on it. Build has to come first, since it sets the origin, the dimensions and the cell
 * flags that the queries read. Points become cells through CellOf and cells become points through
 * Centre, with height ignored both ways. A point off the grid becomes -1, which Open treats as
 * closed.
 */
#include "game/bot/BotGrid.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void BotGrid::Build() {
    open_.clear();
    const LevelController* level = LevelController::Existing();
    const auto* surface = level ? level->GetComponent<engine::NavMeshSurface>() : nullptr;
    if (!surface) return;
    origin_ = {surface->center.x - surface->size.x / 2, surface->center.z - surface->size.y / 2};
    // Rounding up covers a partial last cell: a side of 10.2 gives 21 cells.
    width_ = std::max(1, static_cast<int>(std::ceil(surface->size.x / kCell)));
    depth_ = std::max(1, static_cast<int>(std::ceil(surface->size.y / kCell)));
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
    open_.assign(Count(), 0);
    for (int cell = 0; cell < Count(); ++cell) {
        const Vec3 c = Centre(cell);
        // The rim is closed too: the first cell's centre lies 0.25 from the edge, the second's
        // 0.75.
        const bool onFloor = c.x > origin_.x + kClearance && c.z > origin_.y + kClearance &&
                             c.x < origin_.x + surface->size.x - kClearance &&
                             c.z < origin_.y + surface->size.y - kClearance;
        open_[cell] = onFloor && std::none_of(blocks.begin(), blocks.end(),
                                              [&](const Block& b) { return b.Distance(c) < kClearance; });
    }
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
    // A segment of length 1 gives 8 steps, so 9 samples with both ends; the minimum of 1 avoids
    // dividing by zero.
    const int steps = std::max(1, static_cast<int>(length / (kCell / 4)));
    for (int i = 0; i <= steps; ++i)
        if (!Open(CellOf(from + d * (static_cast<float>(i) / static_cast<float>(steps))))) return false;
    return true;
}

int BotGrid::NearestOpen(Vec3 p) const {
    const int home = CellOf(p);
    if (Open(home)) return home;
    if (home < 0) return -1;
    int best = -1;
    float bestDistance = 0;
    // Searches 1.5 m each way; neighbours beyond the border come back as -1 and are skipped.
    for (int dz = -3; dz <= 3; ++dz)
        for (int dx = -3; dx <= 3; ++dx) {
            const int cell = At(X(home) + dx, Z(home) + dz);
            if (!Open(cell)) continue;
            const float d = Distance(Centre(cell), {p.x, 0, p.z});
            if (best < 0 || d < bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}

}  // namespace game
