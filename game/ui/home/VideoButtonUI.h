// A shield over a rewarded-video button while no video is ready: pressing it says why nothing happens.
// Availability is checked when the button is shown and then about once a second.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/analytics/EventParams.h"

namespace game {

class VideoButtonUI : public engine::Component {
public:
    float checkingAdTimer = 1;  ///< seconds to the next check
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnDisable;  ///< the shield, drawn over the video button
    std::string buttonname = "unlock_character";  ///< the button's name in analytics
    EventParams paramss;

    /// Shows the shield exactly when admin mode is off and no video is ready.
    void CheckRewardAdAvalibale();
    void OnButtonDisableClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
