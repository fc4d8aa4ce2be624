// The character shop's trial: the current level played once with the shown character, for a rewarded
// video. The fight button ends the trial.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/catalogue/CharacterItem.h"
#include "game/services/analytics/EventParams.h"

namespace game {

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

}  // namespace game
