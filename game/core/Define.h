// Constants shared across the game: stored keys, tags, scene names and analytics words.
#pragma once

#include <map>
#include <string_view>

namespace game::Define {

inline constexpr int TOTAL_DAILY_REWARD = 7;
inline constexpr int SPECIAL_DAILY_REWARD_CURRENCY = 5000;
/// Support-item position -> count added by the special daily gift.
inline const std::map<int, int> SPECIAL_DAILY_REWARD_ITEMS = {{1, 1}, {2, 1}, {3, 1}};

namespace CONFIG_STRING {
inline constexpr std::string_view DateTimeFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view RATE = "RATEUS";
}  // namespace CONFIG_STRING

namespace GAME_TAG {
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Player = "Player";
}  // namespace GAME_TAG

namespace ANIM_TAG {
inline constexpr std::string_view Die = "die";
inline constexpr std::string_view Attack = "attack";
}  // namespace ANIM_TAG

namespace ANALYTIC_STRING {
inline constexpr std::string_view Source = "source";
inline constexpr std::string_view Sink = "sink";
inline constexpr std::string_view Money = "money";
inline constexpr std::string_view Character = "character";
inline constexpr std::string_view BossReward = "boss_reward";
inline constexpr std::string_view DailyGift = "daily_gift";
inline constexpr std::string_view Support = "support";
}  // namespace ANALYTIC_STRING

namespace SCENE_NAME {
inline constexpr std::string_view Init = "Init";
inline constexpr std::string_view Home = "Home";
inline constexpr std::string_view Game = "Game";
}  // namespace SCENE_NAME

namespace DATA_FILE_NAME {
inline constexpr std::string_view global = "FileGlobalData";
inline constexpr std::string_view user = "FileUserData";
}  // namespace DATA_FILE_NAME

// Each key ends with one blank: the stored keys of players' saves depend on it.
namespace CHARACTER {
inline constexpr std::string_view Item = "CharacterItem ";
inline constexpr std::string_view Selected = "CharacterItemSelected ";
inline constexpr std::string_view Try = "CharacterItemTry ";
}  // namespace CHARACTER

/// The sword and gun levels paid for with coins or a video; a stage's first level starts from them, so
/// that only the levels handed out for free within a stage go back at its end.
namespace WEAPON {
inline constexpr std::string_view SwordPaid = "WeaponSwordPaid ";
inline constexpr std::string_view GunPaid = "WeaponGunPaid ";
}  // namespace WEAPON

}  // namespace game::Define
