#include "game/visuals/Pulse.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Pulse::Start() {
    baseScale_ = transform().GetLocalScale();
    basePosition_ = transform().GetLocalPosition();
    // One entry per material, null ones included, keeps both lists' indices aligned for Apply.
    for (const auto& m : materials) {
        baseAlphas_.push_back(m ? m->color.a : 1);
        // A solid material that is to fade must be drawn see-through.
        if (m && startAlpha != endAlpha) m->transparent = true;
    }
    Apply(0);
}

void Pulse::Update() {
    if (time_ >= duration) return;
    time_ += engine::Time::deltaTime();
    Apply(duration > 0 ? std::min(time_ / duration, 1.0f) : 1);
    // Faded out for good: nothing left to see, so nothing left to draw until the effect is removed.
    if (time_ >= duration && endAlpha <= 0 && !materials.empty()) gameObject().SetActive(false);
}

void Pulse::Apply(float t) {
    const float eased = 1 - (1 - t) * (1 - t);
    transform().SetLocalScale(baseScale_ * (startScale + (endScale - startScale) * eased));
    transform().SetLocalPosition(basePosition_ + drift * (t * duration));
    const float alpha = startAlpha + (endAlpha - startAlpha) * t;
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i]) materials[i]->color.a = baseAlphas_[i] * alpha;
}

}  // namespace game
