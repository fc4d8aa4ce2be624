// One row of the item shop: a support item and a button that adds one of it at every press, free.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SupportItem.h"

namespace game {

class SupportItemUI : public engine::Component {
public:
    SupportItem data;  ///< an empty item until Setup
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> btnAdd;
    engine::Ref<engine::Text> txtPlus;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtCount;

    void Setup(const SupportItem& item);
    /// The item's icon, name and count as stored now.
    void SetupUI();
    void OnAddButtonClicked();
};

}  // namespace game
