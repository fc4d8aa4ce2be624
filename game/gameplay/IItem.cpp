/*
 * Keeps item counts in the user record, with every read and write going through the virtual
 * CountKey, so a subclass can share one count by overriding the key alone. Add and Use change the
 * count through UpdateCount and then report the outcome.
 */
#include "game/gameplay/IItem.h"

#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"

namespace game {

IItem::IItem(const ItemConfig& config)
    : id(config.id),
      IUsing(config.IUsing),
      name(config.name),
      value(config.value),
      preview(config.preview),
      coldown(config.coldown) {}

std::string IItem::CountKey() const {
    return std::string(ClassName()) + std::string(ITEM::Count) + std::to_string(id);
}

int IItem::GetCount() {
    return DataHelper::GetInt(DataManager::instance()->userData.items, CountKey(), kDefaultCount);
}

void IItem::UpdateCount(int amount) {
    const int count = GetCount() + amount;
    DataHelper::SetInt(DataManager::instance()->userData.items, CountKey(), count);
}

void IItem::Add(const Callback& callback, int amount) {
    UpdateCount(amount);
    if (callback) callback(true);
}

void IItem::Use(const Callback& callback) {
    // From the default of 2, two uses succeed and the third reports false, leaving 0 stored. On
    // success the count is lowered before the callback runs, so the callback reads the new value.
    if (GetCount() <= 0) {
        if (callback) callback(false);
        return;
    }
    UpdateCount(-1);
    if (callback) callback(true);
}

void IItem::Pick(const Callback&) {}

}  // namespace game
