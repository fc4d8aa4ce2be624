// A special skill offered by the pick-item popup: picking it switches the skill on for the player.
// Counted under "SpecialSkillItemCount_<id>".
#pragma once

#include "game/gameplay/IItem.h"

namespace game {

class SpecialSkill : public IItem {
public:
    /// `value` is the speed bonus in percent for SPEED and is ignored by the others.
    SPECIAL_TYPE type = SPECIAL_TYPE::SPEED;

    SpecialSkill() = default;
    explicit SpecialSkill(const SpecialSkillConfig& config) : IItem(config), type(config.type) {}

    /// Switches the skill on for the player and reports true.
    void Pick(const Callback& callback) override;

protected:
    std::string_view ClassName() const override { return "SpecialSkill"; }
};

}  // namespace game
