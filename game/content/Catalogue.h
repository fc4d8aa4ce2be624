// The catalogue of characters, items, skills and bosses with the gameplay tunings, read from
// data/catalogue.json. Plain records: the run-time item and character classes are built from them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Result.h"
#include "game/content/ItemTypes.h"
#include "game/content/ShopStatus.h"

namespace game {

class FieldReader;

/// One playable character; `id` equals its position in the list.
struct CharacterConfig {
    int id = 0;
    std::string name;
    SHOP_STATUS type = SHOP_STATUS::LOCK;
    int maxHealth = 1;  ///< health points, one bar segment each
    int damage = 0;
    int require = 0;          ///< cleared stages needed before it can be bought or unlocked by video
    int price = 0;            ///< coins for BUY, rewarded videos for VIDEO; the ownership threshold
    float coldownAttack = 1;  ///< seconds between sword attacks
    float rangeAttack = 5;    ///< sword reach in metres
    std::string mesh;         ///< body mesh resource name
    engine::Color material;   ///< body colour ("#RRGGBB" or "#RRGGBBAA" in the file)
    std::string preview;      ///< picture resource name
};

/// Fields every item shares.
struct ItemConfig {
    int id = 0;
    IUSING IUsing = IUSING::Auto;
    std::string name;
    int value = 0;
    std::string preview;  ///< icon resource name
    int coldown = 0;      ///< seconds the in-game button waits after a use

    /// Reads the shared fields of an item entry of a data file (faults throw, see FieldReader).
    void ReadFields(FieldReader& reader);
};

struct SupportItemConfig : ItemConfig {
    SUPPORT_TYPE type = SUPPORT_TYPE::CURRENCY;
};

struct SpecialSkillConfig : ItemConfig {
    SPECIAL_TYPE type = SPECIAL_TYPE::SPEED;
};

struct TransformSkillConfig : ItemConfig {};

/// One boss, the last fight of a stage.
struct BossConfig {
    int id = 0;
    std::string name;
    int maxHealth = 1;
    SHOP_STATUS type = SHOP_STATUS::LOCK;
    int damage = 0;
    float coldownAttack = 1;  ///< seconds
    float rangeAttack = 5;    ///< metres
    std::string mesh;
    engine::Color material;
    std::string preview;
    int moneyReward = 1000;
    int supportRewardID = 1;  ///< position in the support items
};

/// Gameplay tunings kept with the catalogue.
struct CatalogueTunings {
    int gunAttackMax = 5;
    float enemyDieDistance = 2;       ///< metres
    float moveSpeed = 10;             ///< factor on the player's stored ground speed
    int unlockCharacterID = 100;      ///< character offered by the unlock popup; 100 means none
    int percentUnlockCharacter = 20;  ///< percent added to the unlock bar per offer
    int CountForBoss = 10;
    int CountForPickItem = 3;
};

class Catalogue {
public:
    /// Value of `unlockCharacterID` that offers no character.
    static constexpr int kNoUnlockCharacter = 100;

    std::vector<CharacterConfig> characters;
    std::vector<SupportItemConfig> supportItems;  ///< 1 heal, 2 shield, 3 armour
    std::vector<SpecialSkillConfig> specialSkills;
    TransformSkillConfig transformSkill;
    std::vector<BossConfig> bosses;
    CatalogueTunings tunings;

    /// Reads and checks the file. Either a whole catalogue or an error naming the path, the JSON pointer of
    /// the offending value ("/characters/3/price") and what is wrong; never a partial catalogue.
    static engine::Result<Catalogue> Load(const std::filesystem::path& path);

    /// The same checks on text already in memory; `sourceName` stands for the path in error messages.
    static engine::Result<Catalogue> Parse(std::string_view jsonText, std::string_view sourceName);
};

}  // namespace game
