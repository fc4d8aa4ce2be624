// The strip at the top of the screen that shows the money. For now it shows the stored amount at once;
// the in-game interface adds the count-up and the flying coins.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/FastSingleton.h"
#include "game/gameplay/ITopBarManager.h"

namespace game {

class TopBarManager : public FastSingleton<TopBarManager>, public ITopBarManager {
public:
    engine::Ref<engine::Text> txtCurrency;

    /// The flying coins come with the in-game interface; the money itself is already counted.
    void MoneyEffect(engine::Vec3, engine::Vec3) override {}
    /// Shows the stored money.
    void UpdateCurrencyText(bool countEffect = true) override;

protected:
    void SingletonAwake() override { UpdateCurrencyText(true); }
};

}  // namespace game
