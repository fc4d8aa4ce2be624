// What the player sees of the simulated ad network: a full-screen overlay over the whole game while an
// ad is on, with a countdown and its bar, a close button, and, once a rewarded video has run to its end,
// a "Reward earned" mark. Closing a rewarded video before its end earns nothing. It lives for the whole
// run on an object of its own and follows the network's shown ad every frame.
#pragma once

#include "adapters/SimulatedAdMediation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SimulatedAdOverlay : public engine::Component {
public:
    /// Above every canvas of the game, the loading screen included.
    static constexpr int kSortingOrder = 1000;

    /// The overlay of `network`, on an object that survives scene changes; `network` must outlive it.
    static SimulatedAdOverlay* Create(SimulatedAdMediation& network);

    engine::Ref<engine::GameObject> screen;  ///< everything shown while an ad is on
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> hint;  ///< what closing now costs, shown while it costs a reward
    engine::Ref<engine::Image> bar;  ///< fills as the ad plays
    engine::Ref<engine::GameObject> rewardMark;
    engine::Ref<engine::Button> closeButton;

    /// The close button while an ad that has ended waits for it (in a window), or null.
    const engine::GameObject* EndedAdClose() const;

protected:
    void LateUpdate() override;

private:
    /// What the words say: the kind of ad and the whole seconds left (0 once it has ended).
    struct Caption {
        bool rewarded = false;
        int secondsLeft = -1;
        bool operator==(const Caption&) const = default;
    };
    void ShowCaption();

    SimulatedAdMediation* network_ = nullptr;
    Caption caption_;
};

}  // namespace game
