// Kinds of enemy behaviour as the data files name them.
#pragma once

#include <cstdint>

#include "game/content/NamedValues.h"

namespace game {

/// Only CLEVER changes behaviour: it walks to where it last saw the player.
enum class ENEMY_AI : std::int32_t { NORMAL = 0, AGILE = 1, CLEVER = 2 };
/// A BOSS fires a fan of bullets and runs away when hit.
enum class ENEMY_REVOLUTION : std::int32_t { ENEMY = 0, BOSS = 1 };
/// Rewind walks its route back and forth, Loop round and round; FacingOnly stands and turns to its points.
enum class EnemyPatrolType : std::int32_t { Rewind = 0, Loop = 2, FacingOnly = 5 };

inline constexpr NamedValues<ENEMY_AI, 3> kEnemyAINames = {
    {{"NORMAL", ENEMY_AI::NORMAL}, {"AGILE", ENEMY_AI::AGILE}, {"CLEVER", ENEMY_AI::CLEVER}}};
inline constexpr NamedValues<ENEMY_REVOLUTION, 2> kEnemyRevolutionNames = {
    {{"ENEMY", ENEMY_REVOLUTION::ENEMY}, {"BOSS", ENEMY_REVOLUTION::BOSS}}};
inline constexpr NamedValues<EnemyPatrolType, 3> kPatrolTypeNames = {
    {{"Rewind", EnemyPatrolType::Rewind},
     {"Loop", EnemyPatrolType::Loop},
     {"FacingOnly", EnemyPatrolType::FacingOnly}}};

}  // namespace game
