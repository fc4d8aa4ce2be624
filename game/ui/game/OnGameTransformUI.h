// The transform button: the disguise, free once a run in the first two stages. Its use is the skill
// alone: nothing is counted and no cool-down runs; the game panel hides it once used.
#pragma once

#include <string>

#include "game/gameplay/TransformItem.h"
#include "game/ui/game/OnGameItemUI.h"

namespace game {

class OnGameTransformUI : public OnGameItemUI {
public:
    TransformItem _transform;  ///< the transform skill, taken at every setup
    /// The icon of what this stage's disguise is (a sprite name); the skill's own preview when empty.
    std::string disguiseIcon;

    void WillSetup() override;
    void UseItemAfterReward() override { UseItem(); }
    void UseItem() override;
    std::string GetWhereStringForLog() const override { return "game_transform"; }
};

}  // namespace game
