// The weapon levels of data/guns.json: guns and swords with their numbers, index = weapon level.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "game/content/Catalogue.h"

namespace game {

/// One gun level. `coldown` (seconds) is both the in-game button's wait and the gun's time between shots.
struct GunItemConfig : ItemConfig {
    int cartridge = 1;  ///< shots per charge
    float range = 5;    ///< metres; the attack sphere's radius while the gun is in hand
    int price = 0;      ///< coins to upgrade to this level
};

/// One sword level; reach and cool-down come with the character.
struct SwordItemConfig : ItemConfig {
    int price = 0;  ///< coins to upgrade to this level
};

class GunsData;
class GunsData {
public:
    std::vector<GunItemConfig> guns;      ///< at least two, so that there is a level to reach
    std::vector<SwordItemConfig> swords;  ///< at least one

    /// Reads and checks the file: every level or an error naming the path, the JSON pointer and what is
    /// wrong ("data/guns.json: /guns/1/range: expected a number, found a string").
    static engine::Result<GunsData> Load(const std::filesystem::path& path);
    /// The same checks on text already in memory; `sourceName` stands for the path in messages.
    static engine::Result<GunsData> Parse(std::string_view jsonText, std::string_view sourceName);
};

}  // namespace game
