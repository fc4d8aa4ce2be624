// A level written in code for the gameplay benchmarks (never shipped): a 40 x 40 m floor cut into a grid
// of rooms with two-metre doors, crates, and `enemies` guards walking two-point rounds in open spots,
// every draw from a fixed seed. The player stands in a corner room, disguised, so that it is looked for
// all the time and never found: every frame costs what a level at its busiest costs.
#pragma once

#include <cstdint>
#include <string>

#include "game/content/LevelMap.h"

namespace benchsupport {

inline game::LevelMap BenchLevel(int enemies) {
    game::LevelMap map;
    map.name = "bench_" + std::to_string(enemies);
    map.width = map.depth = 40;
    map.playerStart = {2, 0, 2};
    map.lights.push_back({0, "Lights/Day", 1, 0.5f});
    int id = 1;
    auto wall = [&](float x0, float z0, float x1, float z1) {
        map.blocks.push_back({id++,
                              game::LevelBlockKind::Wall,
                              {(x0 + x1) / 2, 1.25f, (z0 + z1) / 2},
                              {x1 - x0, 2.5f, z1 - z0}});
    };
    // The outer walls, then inner walls every 8 m with a door in each room's side.
    wall(0, 0, 40, 0.5f);
    wall(0, 39.5f, 40, 40);
    wall(0, 0, 0.5f, 40);
    wall(39.5f, 0, 40, 40);
    for (int k = 1; k < 5; ++k) {
        const float at = 8.0f * k;
        for (int room = 0; room < 5; ++room) {
            const float from = 8.0f * room, door = from + 3;
            wall(at - 0.25f, from, at + 0.25f, door);
            wall(at - 0.25f, door + 2, at + 0.25f, from + 8);
            wall(from, at - 0.25f, door, at + 0.25f);
            wall(door + 2, at - 0.25f, from + 8, at + 0.25f);
        }
    }
    uint32_t seed = 12345;
    auto uniform = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int room = 0; room < 25; ++room) {
        const float x = 8.0f * static_cast<float>(room % 5), z = 8.0f * static_cast<float>(room / 5);
        map.blocks.push_back({id++, game::LevelBlockKind::Crate, {x + 6.5f, 0.6f, z + 6.5f}, {1, 1.2f, 1}});
    }
    for (int i = 0; i < enemies; ++i) {
        // Rooms other than the player's corner, about the middle of each, two points 2 m apart.
        const int room = 1 + i % 24;
        const float x = 8.0f * static_cast<float>(room % 5) + uniform(2.5f, 5.5f);
        const float z = 8.0f * static_cast<float>(room / 5) + uniform(1.5f, 4.5f);
        game::LevelEnemy e;
        e.id = id++;
        e.name = "guard " + std::to_string(i);
        e.kind = i % 6 == 5 ? "clever" : "guard";
        e.position = {x, 0, z};
        e.facing = uniform(0, 360);
        e.patrolType = game::EnemyPatrolType::Loop;
        e.patrol = {{x, 0, z + 2}};
        map.enemies.push_back(e);
    }
    return map;
}

}  // namespace benchsupport
