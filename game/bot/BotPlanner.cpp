#include "game/bot/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyLOS.h"
#include "game/gameplay/EnemyPatrol.h"

namespace game {

using engine::Vec3;

// Moving the counter on puts every stored stamp out of date at once, so the cache needs no
// clearing.
void BotPlanner::NewLook() {
    ++look_;
}

bool BotPlanner::Running(const Enemy& e) {
    const EnemyLOS* los = e.enemyLOS.Get();
    return los && los->state == EnemyLOSState::Run;
}

bool BotPlanner::Closed(int cell) const {
    return !grid_.Open(cell);
}

int BotPlanner::Danger(int cell) {
    if (danger_.size() != static_cast<size_t>(grid_.Count())) danger_.assign(grid_.Count(), {});
    DangerMark& mark = danger_[cell];
    if (mark.look != look_) {
        mark.look = look_;
        const Vec3 c = grid_.Spot(cell);
        mark.level = static_cast<uint8_t>(sight_.Danger({c.x, 0.1f, c.z}));
    }
    return mark.level;
}

template <class Goal>
BotPlanner::Plan BotPlanner::Search(int start, bool avoidDanger, Goal&& isGoal) {
    Plan plan;
    if (start < 0) return plan;
    if (nodes_.size() != static_cast<size_t>(grid_.Count())) nodes_.assign(grid_.Count(), {});
    ++search_;
    // The queue is kept across searches: the bot plans many times a second, and a queue of its own each
    // time would allocate as it grows.
    open_.Clear();
    nodes_[start] = {0, -1, search_};
    open_.Push(0, start);
    while (!open_.Empty()) {
        const auto [cost, cell] = open_.Pop();
        if (cost > nodes_[cell].cost) continue;
        if (const Enemy* target = nullptr; isGoal(cell, target)) {
            for (int c = cell; c >= 0; c = nodes_[c].from)
                plan.path.push_back(grid_.Spot(c));
            std::reverse(plan.path.begin(), plan.path.end());
            plan.target = target;
            return plan;
        }
        const uint8_t links = grid_.Links(cell);
        for (int k = 0; k < BotGrid::kSteps; ++k) {
            if ((links >> k & 1) == 0) continue;
            const int next = grid_.LinkedNeighbour(cell, k);
            Node& node = nodes_[next];
            const float length = grid_.StepCost(cell, k);
            // No danger makes a step cheaper than its length: a cell already reached at least as cheaply
            // is passed over before its danger is looked up.
            if (node.search == search_ && cost + length >= node.cost) continue;
            const int danger = Danger(next);
            if (avoidDanger && danger == 2) continue;
            const float weight = danger == 0 ? 1.0f : avoidDanger ? 8.0f : 20.0f;
            const float total = cost + length * weight;
            if (node.search == search_ && total >= node.cost) continue;
            node = {total, cell, search_};
            open_.Push(total, next);
        }
    }
    return plan;
}

BotPlanner::Plan BotPlanner::Attack(Vec3 from, const Enemy* only, bool throughSight) {
    std::vector<const Enemy*> targets;
    for (const Enemy* e : Enemy::All())
        if (!e->died && e->IsActiveAndEnabled() && (!only || e == only) && !Running(*e)) targets.push_back(e);
    if (targets.empty()) return {};
    MarkAttackSpots(targets);
    Plan plan = Search(grid_.NearestOpen(from), !throughSight, [&](int cell, const Enemy*& target) {
        if (attackTarget_[cell] < 0) return false;
        target = targets[attackTarget_[cell]];
        return true;
    });
    for (const int cell : attackSpots_)
        attackTarget_[cell] = -1;
    return plan;
}

void BotPlanner::MarkAttackSpots(const std::vector<const Enemy*>& targets) {
    if (attackTarget_.size() != static_cast<size_t>(grid_.Count())) attackTarget_.assign(grid_.Count(), -1);
    attackSpots_.clear();
    // Squared, in double (exact for these floats). The search asks about every cell it opens, often most
    // of the grid, while the spots are a ring round each target: marking them first is far cheaper.
    constexpr double kNearest2 = double(kNearest) * kNearest, kFarthest2 = double(kFarthest) * kFarthest;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vec3 at = targets[i]->transform().GetPosition();
        grid_.ForCellsNear(at, kFarthest, [&](int cell) {
            // A spot within reach of two targets goes to the one listed first.
            if (attackTarget_[cell] >= 0) return;
            const Vec3 c = grid_.Spot(cell);
            const double dx = c.x - at.x, dz = c.z - at.z, d2 = dx * dx + dz * dz;
            if (d2 < kNearest2 || d2 > kFarthest2) return;
            attackTarget_[cell] = static_cast<int>(i);
            attackSpots_.push_back(cell);
        });
    }
}

BotPlanner::Plan BotPlanner::Escape(Vec3 from, bool aroundSight) {
    const int start = grid_.NearestOpen(from);
    // The cell it stands in was found wanting at the bot's exact spot: leave it. The goal lies a cell
    // deep in cover, so that the body's sway about it stays unseen too.
    return Search(start, aroundSight, [&](int cell, const Enemy*&) {
        // Refusing the start means that a plan found here has at least two points, so the bot
        // really moves.
        if (cell == start || Dangerous(cell)) return false;
        const int x = grid_.X(cell), z = grid_.Z(cell);
        for (const int next :
             {grid_.At(x + 1, z), grid_.At(x - 1, z), grid_.At(x, z + 1), grid_.At(x, z - 1)})
            if (!Closed(next) && Dangerous(next)) return false;
        return true;
    });
}

}  // namespace game

namespace game {

BotPlanner::Plan BotPlanner::Ambush(Vec3 from) {
    struct Round {
        const Enemy* enemy;
        std::vector<Vec3> points;
    };
    std::vector<Round> rounds;
    for (const Enemy* e : Enemy::All()) {
        if (e->died || !e->IsActiveAndEnabled() || Running(*e)) continue;
        Round round{e, {e->transform().GetPosition()}};
        if (const EnemyLOS* los = e->enemyLOS.Get())
            if (const EnemyPatrol* patrol = los->enemy_patrol.Get())
                round.points.insert(round.points.end(), patrol->path_list.begin(), patrol->path_list.end());
        rounds.push_back(std::move(round));
    }
    if (rounds.empty()) return {};
    auto distanceToSegment = [](Vec3 p, Vec3 a, Vec3 b) {
        const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
        float t = length2 > 1e-6f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
    };
    return Search(grid_.NearestOpen(from), true, [&](int cell, const Enemy*& target) {
        const Vec3 c = grid_.Spot(cell);
        for (const Round& r : rounds) {
            float nearest = std::hypot(c.x - r.points[0].x, c.z - r.points[0].z);
            for (size_t i = 1; i < r.points.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(c, r.points[i - 1], r.points[i]));
            if (r.points.size() > 2)
                nearest = std::min(nearest, distanceToSegment(c, r.points.back(), r.points[1]));
            if (nearest >= kNearest && nearest <= kFarthest) {
                target = r.enemy;
                return true;
            }
        }
        return false;
    });
}

}  // namespace game
