#include "engine/render/ViewShake.h"

#include <cmath>

#include "engine/platform/Vibration.h"

namespace engine {

Vec2 ViewShake::Update(float seconds) {
    const auto& requests = Vibration::requests();
    if (requests.size() < seen_) seen_ = 0;  // the record was reset
    if (requests.size() > seen_) {
        // Each vibration cancels the one before it: only the newest counts.
        const VibrationRequest& r = requests.back();
        length_ = left_ = static_cast<float>(r.milliseconds) / 1000.0f;
        metres_ = kMetresAtFullAmplitude * static_cast<float>(r.amplitude) / 255.0f;
        phase_ = 0;
        seen_ = requests.size();
        cancelsSeen_ = Vibration::cancels();
    } else if (Vibration::cancels() != cancelsSeen_) {
        left_ = 0;
        cancelsSeen_ = Vibration::cancels();
    }
    if (left_ <= 0) return {};
    const float strength = metres_ * (left_ / length_);  // dies away over the vibration
    phase_ += seconds;
    left_ -= seconds;
    // Two unrelated frequencies, so the view jitters rather than swings.
    return {strength * std::sin(phase_ * 2 * kPi * 29), strength * std::sin(phase_ * 2 * kPi * 23 + 1.3f)};
}

}  // namespace engine
