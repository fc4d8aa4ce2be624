/*
 * Builds the gun and sword lists and maps the stored picks to entries in them. The picks live in
 * the saved progress, not here, and may lie outside the lists, so lookups either clamp them or
 * return nullptr. Paid levels are stored separately, which lets a reset drop levels gained for
 * free.
 */
#include "game/gameplay/GunsConfig.h"

#include <algorithm>

#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"

namespace game {
namespace {

int32_t& Pick(WEAPON_TYPE type) {
    return type == WEAPON_TYPE::Gun ? DataManager::Progress().gunPick : DataManager::Progress().swordPick;
}

std::string_view PaidKey(WEAPON_TYPE type) {
    return type == WEAPON_TYPE::Gun ? Define::WEAPON::GunPaid : Define::WEAPON::SwordPaid;
}

template <class T>
int ClampedIndex(const std::vector<T>& list, int index) {
    // The inner max keeps the upper bound from falling below the lower one. With two entries a
    // pick of 5 gives 1; an empty list gives 0, which is not a valid element, so Clamped tests for
    // empty first.
    return std::clamp(index, 0, std::max(static_cast<int>(list.size()) - 1, 0));
}

template <class T>
T* At(std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// The data file guarantees two guns and one sword; a hand-built catalogue (a test) may hold fewer, and
// the last entry stands in for a missing one (`none` for an empty list).
template <class T>
T& Clamped(std::vector<T>& list, int index, T& none) {
    if (list.empty()) return none;
    return list[ClampedIndex(list, index)];
}

}  // namespace

void GunsConfig::Configure(const GunsData& data) {
    // Refilling invalidates references and pointers handed out earlier by the getters.
    guns.clear();
    for (const GunItemConfig& g : data.guns)
        guns.emplace_back(g);
    swords.clear();
    for (const SwordItemConfig& s : data.swords)
        swords.emplace_back(s);
}

GunItem& GunsConfig::GetCurrentGun() {
    return Clamped(guns, DataManager::Progress().gunPick, noGun_);
}

int GunsConfig::GetCurrentGunID() const {
    return ClampedIndex(guns, DataManager::Progress().gunPick);
}

GunItem* GunsConfig::GetNextGun() {
    // A negative pick leads to level 0 at the lowest.
    return At(guns, std::max(DataManager::Progress().gunPick + 1, 0));
}

SwordItem& GunsConfig::GetCurrentSword() {
    return Clamped(swords, DataManager::Progress().swordPick, noSword_);
}

SwordItem* GunsConfig::GetNextSword() {
    return At(swords, std::max(DataManager::Progress().swordPick + 1, 0));
}

int GunsConfig::GetCurrentSwordID() const {
    return ClampedIndex(swords, DataManager::Progress().swordPick);
}

GunItem& GunsConfig::GetGunForPickup(const std::function<void(bool)>& callbackIsMax) {
    const int index = DataManager::Progress().gunPick + 1;
    if (callbackIsMax) callbackIsMax(index >= static_cast<int>(guns.size()));
    // With two guns and pick 1, index 2 reports true and gun 1 is offered again. An empty list
    // yields -1 here and ends at noGun_.
    return Clamped(guns, std::min(index, static_cast<int>(guns.size()) - 1), noGun_);
}

void GunsConfig::SetCurrenGunID(int id) {
    DataManager::Progress().gunPick = id;
}

int GunsConfig::PaidLevel(WEAPON_TYPE type) {
    return DataHelper::GetInt(DataManager::instance()->userData.items, PaidKey(type), 0);
}

void GunsConfig::RaisePaidLevel(WEAPON_TYPE type) {
    // A reference into the stored progress, so the increment changes the pick itself. Free levels
    // are included in what is then recorded: paid 1 and pick 2 become 3 for both.
    int32_t& pick = Pick(type);
    pick += 1;
    DataHelper::SetInt(DataManager::instance()->userData.items, PaidKey(type), pick);
    // A purchase reaches storage at once: a crash afterwards must not take back what was paid for.
    DataManager::instance()->SaveAllData();
}

void GunsConfig::ResetToPaidLevels() {
    for (WEAPON_TYPE type : {WEAPON_TYPE::Sword, WEAPON_TYPE::Gun})
        Pick(type) = PaidLevel(type);
}

}  // namespace game
