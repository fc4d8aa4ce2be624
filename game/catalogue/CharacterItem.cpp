/*
 * Decides whether a character may be bought or unlocked, carries the purchase out and remembers
 * it. The lasting fact is a counter in the user record, from which the in-memory type is brought
 * to OPEN. Buy goes through CanBuy into OnBuyCompleted, which changes the record, saves it and
 * calls back last. The listener for coin purchases sits in the engine's state, so connecting
 * another one replaces it.
 */
#include "game/catalogue/CharacterItem.h"

#include "engine/core/Engine.h"
#include "game/catalogue/GlobalConfig.h"
#include "game/core/DataHelper.h"
#include "game/core/DataManager.h"
#include "game/core/Define.h"

namespace game {
namespace {

struct PurchaseReport {
    std::function<void(const CoinPurchase&)> report;
};

}  // namespace

void CharacterItem::ConnectPurchaseReport(std::function<void(const CoinPurchase&)> report) {
    engine::Engine::Get().State<PurchaseReport>().report = std::move(report);
}

UserData& CharacterItem::User() {
    return DataManager::instance()->userData;
}

std::string CharacterItem::CounterKey() const {
    return std::string(Define::CHARACTER::Item) + std::to_string(id);
}

int CharacterItem::Counter() {
    return DataHelper::GetInt(User().items, CounterKey(), 0);
}

void CharacterItem::UpdateData() {
    // Here the price is a number of videos: with price 3, a counter of 2 stays VIDEO and 3 opens.
    if (type == SHOP_STATUS::VIDEO && Counter() >= price) type = SHOP_STATUS::OPEN;
    // Here the price is in coins and a purchase stores 1, so a count above 0 means owned.
    if (type == SHOP_STATUS::BUY && Counter() > 0) type = SHOP_STATUS::OPEN;
}

int CharacterItem::UpdateVideoCount() {
    return type == SHOP_STATUS::VIDEO ? price - Counter() : 0;
}

// Not a pure query: a VIDEO character whose count has reached its price is switched to OPEN on the
// way.
bool CharacterItem::CanBuy() {
    if (User().onGameData.ClearedStage < require) return false;
    switch (type) {
        case SHOP_STATUS::VIDEO:
            if (Counter() < price) return true;
            type = SHOP_STATUS::OPEN;  // nothing left to unlock
            return false;
        case SHOP_STATUS::BUY:
            return User().Currency >= price;
        case SHOP_STATUS::OPEN:
        case SHOP_STATUS::LOCK:
            return false;
    }
    return false;
}

void CharacterItem::Buy(const std::function<void(int)>& callback) {
    if (CanBuy()) OnBuyCompleted(callback);
}

void CharacterItem::OnBuyCompleted(const std::function<void(int)>& callback) {
    UserData& user = User();
    switch (type) {
        case SHOP_STATUS::VIDEO: {
            int watched = DataHelper::IncreaseInt(user.items, CounterKey(), 1);
            // Opening comes before the callback, so after the last video UpdateVideoCount fails
            // its type test and reports 0.
            if (watched >= price) type = SHOP_STATUS::OPEN;
            // A purchase must survive a crash of the session that made it.
            DataManager::instance()->SaveAllData();
            if (callback) callback(UpdateVideoCount());
            break;
        }
        case SHOP_STATUS::BUY:
            // Callers reach this only through CanBuy, so the coins are taken without a second check.
            if (const auto& report = engine::Engine::Get().State<PurchaseReport>().report)
                report({id, price, GlobalConfig::GetLevelForLog(), user.Currency, user.Currency - price});
            // Deducted after the report, which reads the old balance: 800 coins at price 500 are
            // told as 800 before and 300 after.
            user.Currency -= price;
            DataHelper::SetInt(user.items, CounterKey(), 1);
            type = SHOP_STATUS::OPEN;
            DataManager::instance()->SaveAllData();
            if (callback) callback(price);
            break;
        case SHOP_STATUS::OPEN:
        case SHOP_STATUS::LOCK:
            break;
    }
}

}  // namespace game
