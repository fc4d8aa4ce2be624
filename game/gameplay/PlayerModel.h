// What the avatar wears and holds: one accessory per character, the sword and gun models (each with its
// weapon controller) and their holders.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class WeaponSwordController;
class WeaponPistolController;

class PlayerModel : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> accessories;  ///< one per character id
    std::vector<engine::Ref<engine::GameObject>> swords;       ///< one per sword level
    std::vector<engine::Ref<engine::GameObject>> guns;         ///< one per gun level
    engine::Ref<engine::GameObject> SwordParent, GunParent;
    engine::Ref<engine::GameObject> SkillObjectParent;  ///< may be absent
    std::vector<engine::Ref<engine::GameObject>> SkillObjects;

    /// Shows the accessory of character `id` alone, then the sword of the same number.
    void SetupModels(int id);
    /// Shows sword `id` alone, in its holder; hides the guns and the skill objects.
    void ActiveSword(int id);
    /// Shows gun `id` alone, in its holder; hides the swords and the skill objects.
    void ActiveGun(int id);
    WeaponSwordController* GetSword(int id) const;
    WeaponPistolController* GetGun(int id) const;
};

}  // namespace game
