// The entrance of a popup's buttons: hidden and lowered a little when the popup is created, then shown
// and slid back up to where the template placed them, one after the other, so that the choice that
// costs nothing arrives last.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class EntranceSlide {
public:
    /// Canvas units a button waits below its place.
    static constexpr float kDrop = 10;

    /// Hides `button` and lowers it by kDrop.
    static void Lower(engine::GameObject& button);
    /// Shows `button` and slides it up by kDrop over `seconds`.
    static engine::TweenHandle Raise(engine::GameObject& button, float seconds);
};

}  // namespace game
