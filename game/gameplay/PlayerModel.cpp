/*
 * Switches the avatar's worn and held models by index. Sword and gun exclude each other:
 * activating one shows its holder and hides the other's, while the models inside the hidden holder
 * keep their own state. The getters look up a controller by index without regard to what is shown.
 */
#include "game/gameplay/PlayerModel.h"

#include "game/gameplay/WeaponPistolController.h"
#include "game/gameplay/WeaponSwordController.h"

namespace game {
namespace {

using Models = std::vector<engine::Ref<engine::GameObject>>;

// Shows entry `id` alone; an id past the list (a character with no model of its own) shows none.
void ShowOnly(const Models& models, int id) {
    // Null entries are skipped, and a negative id matches nothing, so it hides the whole list.
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i]) models[i]->SetActive(static_cast<int>(i) == id);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
T* ControllerAt(const Models& models, int id) {
    // The range is tested before indexing, so a bad id or an empty slot yields nullptr.
    if (id < 0 || id >= static_cast<int>(models.size()) || !models[id]) return nullptr;
    return models[id]->GetComponent<T>();
}

}  // namespace

// The character id doubles as the sword number here: id 3 shows accessory 3 and sword 3, until a
// later ActiveSword call picks another.
void PlayerModel::SetupModels(int id) {
    ShowOnly(accessories, id);
    ActiveSword(id);
}

void PlayerModel::ActiveSword(int id) {
    ShowOnly(swords, id);
    Show(SwordParent, true);
    Show(GunParent, false);
    Show(SkillObjectParent, false);
}

void PlayerModel::ActiveGun(int id) {
    ShowOnly(guns, id);
    Show(GunParent, true);
    Show(SwordParent, false);
    Show(SkillObjectParent, false);
}

WeaponSwordController* PlayerModel::GetSword(int id) const {
    return ControllerAt<WeaponSwordController>(swords, id);
}

WeaponPistolController* PlayerModel::GetGun(int id) const {
    return ControllerAt<WeaponPistolController>(guns, id);
}

}  // namespace game
