// One-line tweens of interface graphics (fades of popups and loading screens, fill bars). Each is
// targeted at its graphic, so destroying the graphic's object (or TweenManager::KillTarget on it) stops it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

/// Alpha of the graphic's colour to `alpha` (0..1) over `duration` seconds.
inline TweenHandle DOFade(Graphic& g, float alpha, float duration) {
    return Engine::Get()
        .Tweens()
        .To([&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, duration)
        .SetTarget(&g);
}

inline TweenHandle DOColor(Graphic& g, Color to, float duration) {
    return Engine::Get()
        .Tweens()
        .To([&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, duration)
        .SetTarget(&g);
}

/// Fill amount of a Filled image to `amount` (0..1) over `duration` seconds.
inline TweenHandle DOFillAmount(Image& image, float amount, float duration) {
    return Engine::Get()
        .Tweens()
        .To([&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, amount,
            duration)
        .SetTarget(&image);
}

}  // namespace engine
