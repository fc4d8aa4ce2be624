/*
 * Applies a picked support item by type. Money goes straight into the user data and health to the
 * player, both reporting false; shield and armour go through a temporary item built from the
 * catalogue, whose stored count grows by one.
 */
#include "game/gameplay/SupportItem.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/gameplay/PlayerController.h"
#include "game/services/logserver/LogManager.h"

namespace game {
namespace {

/// Adds one charge of the support item at `position` of the catalogue, then reports true.
void AddCharge(std::size_t position, const IItem::Callback& callback) {
    const auto& items = GlobalConfig::instance()->supportItems;
    // With a catalogue too short for the position, nothing is added and the callback is not
    // called.
    if (position >= items.size()) return;
    SupportItem(items[position])
        .Add(
            [callback](bool added) {
                // The caller hears only of success; a refused charge stays silent.
                if (added && callback) callback(true);
            },
            1);
}

}  // namespace

void SupportItem::Pick(const Callback& callback) {
    switch (type) {
        case SUPPORT_TYPE::CURRENCY: {
            UserData& user = DataManager::instance()->userData;
            // Logged before the balance changes, since the call takes the old balance and computes
            // the new one: 100 with a value of 50 logs 100 and 150.
            LogManager::LogResource(std::string(Define::ANALYTIC_STRING::Source),
                                    std::string(Define::ANALYTIC_STRING::Support), std::to_string(id),
                                    std::string(Define::ANALYTIC_STRING::Money), value,
                                    GlobalConfig::GetLevelForLog(), user.Currency, user.Currency + value, {});
            user.Currency += value;
            if (callback) callback(false);
            return;
        }
        case SUPPORT_TYPE::HEALTH:
            if (PlayerController* player = PlayerController::existing()) player->Heal(value);
            if (callback) callback(false);
            return;
        case SUPPORT_TYPE::SHIELD:
            // The charge goes to the third catalogue entry, whatever this item's own id and value,
            // so the order of the catalogue matters.
            AddCharge(2, callback);
            return;
        case SUPPORT_TYPE::ARMOR:
            AddCharge(3, callback);
            return;
    }
}

}  // namespace game
