// A phone vibrates; a desktop has no motor, so the window shakes its view of the world a little instead,
// for as long as the vibration asked for and in proportion to its strength. Only the drawn view moves:
// the camera itself, and so every WorldToScreenPoint of the game, stays where it is.
#pragma once

#include <cstddef>

#include "engine/base/Math.h"

namespace engine {

class ViewShake {
public:
    /// Metres of sideways shake at amplitude 255 (a heavy hit, amplitude 120, moves about 5 cm).
    static constexpr float kMetresAtFullAmplitude = 0.11f;

    /// Takes up the vibrations requested since the last call and advances by `seconds` of real time;
    /// returns the camera-space offset (x right, y up, metres) to draw this frame from.
    Vec2 Update(float seconds);
    bool shaking() const { return left_ > 0; }

private:
    size_t seen_ = 0;
    int cancelsSeen_ = 0;
    float length_ = 0, left_ = 0, metres_ = 0, phase_ = 0;
};

}  // namespace engine
