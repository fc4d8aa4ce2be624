// What gameplay tells the top bar (money), which sits above gameplay.
#pragma once

#include "engine/base/Math.h"

namespace game {

class ITopBarManager {
public:
    virtual ~ITopBarManager() = default;
    /// Coin icons fly from the world point `position`, starting at local scale `scale`.
    virtual void MoneyEffect(engine::Vec3 position, engine::Vec3 scale) = 0;
    /// Shows the stored money, counting up to it when `countEffect`.
    virtual void UpdateCurrencyText(bool countEffect = true) = 0;
};

}  // namespace game
