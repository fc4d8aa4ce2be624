// The frame-rate readout of the start-up scene: a canvas of its own, in screen pixels and on top of
// everything, whose text the FpsHelper rewrites every frame, in the top-left corner, a fortieth of the
// screen's height. It lives for the whole run; the catalogue shows or hides
// it as a whole (the admin panel's switch).
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class FpsReadout {
public:
    /// Sorting order of its canvas: above the loading fade's.
    static constexpr int kSortingOrder = 300;

    /// The readout's root, hidden until shown.
    static engine::GameObject* Build();
};

}  // namespace game
