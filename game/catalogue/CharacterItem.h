// A character of the catalogue at run time: its configuration plus the ownership rules, remembered in
// the user record's counter "CharacterItem <id>".
#pragma once

#include <functional>
#include <string>

#include "game/content/Catalogue.h"

namespace game {

struct UserData;

/// A character bought with coins, as the coin-flow report tells it.
struct CoinPurchase {
    int characterId = 0;
    int price = 0;
    int level = 0;  ///< the level reported with coin flows
    int coinsBefore = 0;
    int coinsAfter = 0;
};

class CharacterItem : public CharacterConfig {
public:
    /// Connects who hears of a purchase with coins, told before the coins are taken; the start-up scene
    /// connects the log server's coin flow. Lasts as long as the engine.
    static void ConnectPurchaseReport(std::function<void(const CoinPurchase&)> report);

    CharacterItem() = default;
    explicit CharacterItem(const CharacterConfig& config) : CharacterConfig(config) {}

    /// Opens a VIDEO character whose videos are all watched, and a BUY character that was bought.
    void UpdateData();
    /// Videos still to watch for a VIDEO character; 0 for every other kind.
    int UpdateVideoCount();
    /// Whether the shop may sell or unlock it now (stage requirement, coins, videos left).
    bool CanBuy();
    /// OnBuyCompleted when CanBuy; otherwise nothing, and the callback is not called.
    void Buy(const std::function<void(int)>& callback);
    /// Counts a watched video or takes the coins, then reports the videos left (VIDEO) or the price (BUY).
    void OnBuyCompleted(const std::function<void(int)>& callback);

    /// The stored ownership counter (reading an absent key stores 0).
    int Counter();
    std::string CounterKey() const;

private:
    static UserData& User();
};

}  // namespace game
