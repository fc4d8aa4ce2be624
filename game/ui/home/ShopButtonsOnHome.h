// The per-action buttons of the character shop, each with the text of its action: the coin price, the
// videos still to watch, the trial for one level, and the lock of a character the shop cannot sell.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CharacterItem.h"
#include "game/services/analytics/EventParams.h"

namespace game {

/// Buys the shown character for coins; its text is "- " and the price.
class BuyButtonOnHome : public engine::Component {
public:
    engine::Ref<engine::Text> txtPrice;

    /// `item` is the catalogue's own entry: buying it changes the catalogue.
    void Setup(CharacterItem& item);
    /// Buys when the item can be bought; the text reads "OPEN" afterwards either way.
    void Buy(const std::function<void(int)>& callback);

private:
    CharacterItem* _item = nullptr;
};

/// Counts one more rewarded video towards the shown character; its text is "x" and the videos left.
class VideoButtonOnHome : public engine::Component {
public:
    engine::Ref<engine::Text> txtPrice;

    void Setup(CharacterItem& item);
    void Buy(const std::function<void(int)>& callback);

private:
    void ShowVideosLeft();

    CharacterItem* _item = nullptr;
};

/// Plays the current level once with the shown character, for a rewarded video.
class TryButtonOnHome : public engine::Component {
public:
    int characterID = 0;
    engine::Ref<engine::Button> button;
    EventParams eventParams;

    void Setup(const CharacterItem& item);
    void OnButtonTryClicked();
    /// Loads the current level; the tried character plays it.
    void OnVideoRewardCompleted();

protected:
    void Awake() override;
};

/// Marks the lock shown over a character the shop cannot sell.
class LockButtonOnHome : public engine::Component {};

}  // namespace game
