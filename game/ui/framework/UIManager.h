// Maps the device's back key (escape on the desktop) to closing the topmost dismissible popup, or, when
// none is live, to what the screen behind offers.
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
    /// What a back key that closed no popup does (e.g. ask whether to quit); may be empty.
    std::function<void()> backKeyUnclaimed;

protected:
    void Update() override;
};

}  // namespace game
