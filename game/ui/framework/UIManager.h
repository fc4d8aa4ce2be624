// Maps the device's back key (escape on the desktop) to closing the topmost dismissible popup.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/framework/PopupUI.h"

namespace game {

class UIManager : public engine::Component {
public:
    /// Popups the back key closes, in priority order: each entry answers the live popup of its class
    /// or nullptr (e.g. `[] { return DailyGiftPopup::instance(); }`). One release closes one popup.
    std::vector<std::function<PopupBase*()>> backKeyPopups;

protected:
    void Update() override;
};

}  // namespace game
