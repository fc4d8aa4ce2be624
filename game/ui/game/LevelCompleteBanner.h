// The moment a won level gets before the road to the next one: "LEVEL COMPLETE" springs in over the
// level, and the coins the level earned count up beside a coin. Driven by its own clock rather than by
// tweens, because the last kill stops every tween of the game at about the moment it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelCompleteBanner : public engine::Component {
public:
    /// Game seconds the banner takes to spring to full size, and the count to reach the coins earned.
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kCountSeconds = 1.0f;

    engine::Ref<engine::GameObject> content;  ///< hidden until a win
    engine::Ref<engine::Text> txtCoins;       ///< "+N", counting up

    /// Starts counting the coins the level earns from `coinsNow`: every rise of the purse from here on,
    /// so that coins spent in the pause popup do not hide those picked up.
    void Arm(int coinsNow);
    /// Shows the banner, counting up to the coins earned since Arm.
    void Show();
    int earned() const { return earned_; }
    void Hide();
    /// The coins shown `elapsed` seconds into the count of `earned`.
    static int CoinsShown(int earned, float elapsed);

protected:
    void Awake() override { Hide(); }
    void Update() override;

private:
    int lastCoins_ = 0;
    int earned_ = 0;
    float elapsed_ = 0;
    bool shown_ = false;
};

}  // namespace game
