// Builds the cone demo's level: floor, walls and crates, a player, guards with their vision cones and
// soft shadows, coins, a follow camera, a light, and the interface canvas. The default level is the
// smoke test's; a larger one (12 guards, about 150 boxes) is what the renderer's benchmark draws.
#pragma once

#include "engine/render/RenderStats.h"

namespace cones {

struct ConesOptions {
    int guards = 3;
    /// Boxes in all, floor and walls included; filled up with crates.
    int boxes = 30;
    /// Shown by the interface's counters when set.
    const engine::RenderStats* stats = nullptr;
};

class ConesScene {
public:
    /// Builds everything into the active scene.
    static void Build(const ConesOptions& options);
};

}  // namespace cones
