// The bot's way through a level: the cheapest path over open, unseen cells to a spot within sword reach
// of some enemy, or, when the bot stands where it would be seen, the nearest unseen cell.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "game/bot/BotGrid.h"
#include "game/bot/BotSight.h"
#include "game/bot/CostQueue.h"

namespace game {

class Enemy;

class BotPlanner {
public:
    /// Where an attack spot lies from its enemy, metres: out of touch, within the sword's reach.
    static constexpr float kNearest = 1.35f;
    static constexpr float kFarthest = 2.0f;

    struct Plan {
        std::vector<engine::Vec3> path;  ///< from the bot's cell to the goal; empty when none
        const Enemy* target = nullptr;   ///< the enemy the path leads to (attack plans)
    };

    BotGrid& grid() { return grid_; }
    const BotGrid& grid() const { return grid_; }
    BotSight& sight() { return sight_; }
    const BotSight& sight() const { return sight_; }

    /// Forgets the cached dangers: call after every BotSight::Look.
    void NewLook();
    /// A cell the bot cannot walk (a wall's or a crate's).
    bool Closed(int cell) const;
    /// BotSight::Danger at the cell's spot (cached per look).
    int Danger(int cell);
    bool Dangerous(int cell) { return Danger(cell) > 0; }
    /// The cheapest path from `from` to an attack spot of any live enemy (of `only`, when given) that no
    /// enemy sees now, going round what they are about to see where it can; `throughSight` lets the path
    /// cross seen cells too, at a high cost, to charge an enemy that has seen us.
    Plan Attack(engine::Vec3 from, const Enemy* only = nullptr, bool throughSight = false);
    /// The shortest path (through seen cells if it must; `aroundSight`: never through what an enemy sees
    /// now) to the nearest unseen cell.
    Plan Escape(engine::Vec3 from, bool aroundSight = false);
    /// The cheapest unseen path to a spot beside some enemy's round (within sword reach of a point or a
    /// stretch of its route, out of touch): where the bot can wait in its disguise for it to pass.
    Plan Ambush(engine::Vec3 from);

private:
    /// A boss running to its hiding route is not gone after: it will look round where it stops.
    static bool Running(const Enemy& e);
    template <class Goal>
    Plan Search(int start, bool avoidDanger, Goal&& isGoal);
    /// Fills attackTarget_ for the cells whose spot is an attack spot of one of `targets`.
    void MarkAttackSpots(const std::vector<const Enemy*>& targets);

    BotGrid grid_;
    BotSight sight_;
    struct DangerMark {
        uint32_t look = 0;  // the look the level was found in
        uint8_t level = 0;
    };
    std::vector<DangerMark> danger_;
    uint32_t look_ = 1;
    struct Node {
        float cost = 0;
        int from = -1;
        uint32_t search = 0;  // the search that reached the cell; cost and from are of that search
    };
    std::vector<Node> nodes_;
    uint32_t search_ = 1;
    CostQueue open_;
    std::vector<int> attackTarget_;  // per cell: the index of the target its spot strikes, or -1
    std::vector<int> attackSpots_;   // the cells marked in attackTarget_, to unmark after the search
};

}  // namespace game
