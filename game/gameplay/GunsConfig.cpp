#include "game/gameplay/GunsConfig.h"

#include <algorithm>

#include "game/core/DataManager.h"

namespace game {
namespace {

template <class T>
T* At(std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// The data file guarantees two guns and one sword; a hand-built catalogue (a test) may hold fewer, and
// the last entry stands in for a missing one (`none` for an empty list).
template <class T>
T& Clamped(std::vector<T>& list, int index, T& none) {
    if (list.empty()) return none;
    return list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

void GunsConfig::Configure(const GunsData& data) {
    guns.clear();
    for (const GunItemConfig& g : data.guns)
        guns.emplace_back(g);
    swords.clear();
    for (const SwordItemConfig& s : data.swords)
        swords.emplace_back(s);
}

GunItem& GunsConfig::GetCurrentGun() {
    return Clamped(guns, GetCurrentGunID(), noGun_);
}

GunItem* GunsConfig::GetNextGun() {
    return At(guns, std::max(DataManager::Progress().gunPick + 1, 0));
}

SwordItem& GunsConfig::GetCurrentSword() {
    return Clamped(swords, DataManager::Progress().swordPick, noSword_);
}

SwordItem* GunsConfig::GetNextSword() {
    return At(swords, std::max(DataManager::Progress().swordPick + 1, 0));
}

int GunsConfig::GetCurrentSwordID() const {
    return std::clamp(DataManager::Progress().swordPick, 0, std::max(static_cast<int>(swords.size()) - 1, 0));
}

GunItem& GunsConfig::GetGunForPickup(const std::function<void(bool)>& callbackIsMax) {
    const int index = DataManager::Progress().gunPick + 1;
    if (callbackIsMax) callbackIsMax(index >= static_cast<int>(guns.size()));
    return Clamped(guns, std::min(index, static_cast<int>(guns.size()) - 1), noGun_);
}

void GunsConfig::SetCurrenGunID(int id) {
    DataManager::Progress().gunPick = id;
}

}  // namespace game
