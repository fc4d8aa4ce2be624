// The desktop's vibration: the view shakes for as long as the vibration asked for, as hard as its
// amplitude says, and a cancel or a newer vibration takes over at once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Vibration.h"
#include "engine/render/ViewShake.h"

namespace {

using engine::Vibration;
using engine::ViewShake;

/// The largest offset over `seconds` of 1/60 s frames, and whether the last frame still shook.
struct Shaken {
    float largest = 0;
    bool stillShaking = false;
};

Shaken Frames(ViewShake& shake, float seconds) {
    Shaken run;
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        const engine::Vec2 offset = shake.Update(1.0f / 60);
        run.largest = std::max(run.largest, offset.Length());
        run.stillShaking = shake.shaking();
    }
    return run;
}

TEST(ViewShakeTest, ShakesForTheVibrationsLengthInProportionToItsStrength) {
    engine::Engine engine;
    ViewShake shake;
    EXPECT_EQ(Frames(shake, 0.1f).largest, 0) << "no vibration, no shake";

    Vibration::Vibrate(300, 120);  // a heavy hit
    const Shaken heavy = Frames(shake, 0.25f);
    EXPECT_TRUE(heavy.stillShaking) << "still within its 300 ms";
    EXPECT_GT(heavy.largest, 0.02f);
    EXPECT_LE(heavy.largest, ViewShake::kMetresAtFullAmplitude * 120 / 255 * 1.42f);
    EXPECT_FALSE(Frames(shake, 0.1f).stillShaking) << "over once its 300 ms have passed";

    Vibration::Vibrate(300, 120);
    Frames(shake, 0.05f);
    Vibration::Vibrate(30, 30);  // a light one replaces the heavy one at once
    const Shaken light = Frames(shake, 0.05f);
    EXPECT_LT(light.largest, heavy.largest / 2);
    EXPECT_FALSE(light.stillShaking) << "30 ms, not what was left of the 300";

    Vibration::Vibrate(300, 120);
    Frames(shake, 0.05f);
    Vibration::Cancel();
    EXPECT_EQ(Frames(shake, 0.05f).largest, 0) << "a cancel stills the view";
}

}  // namespace
