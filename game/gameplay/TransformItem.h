// The transform skill: one free use in the first two stages, none afterwards; nothing is stored.
#pragma once

#include "game/gameplay/IItem.h"

namespace game {

class TransformItem : public IItem {
public:
    TransformItem() = default;
    explicit TransformItem(const TransformSkillConfig& config) : IItem(config) {}

    /// 1 while the current stage is 0 or 1, else 0.
    int GetCount() override;
    /// Nothing is stored, so adding or using changes nothing.
    void UpdateCount(int amount = 1) override;
    /// True from stage 2 on; in stages 0 and 1 only from the fourth level of the stage.
    void Pick(const Callback& callback) override;

protected:
    std::string_view ClassName() const override { return "TransformItem"; }
};

}  // namespace game
