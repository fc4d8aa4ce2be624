// The renderer's figures over a run, for benchmarks and the --stats flag of the window programs: the
// mean and median CPU time of a frame and the most draw calls in one, over the frames counted (warm-up
// frames, which bake glyphs and upload meshes, are the caller's to leave out), and the last frame's
// item counts.
#pragma once

#include <ostream>
#include <vector>

#include "engine/render/RenderStats.h"

namespace engine {

class FrameFigures {
public:
    void Count(const RenderStats& frame);
    bool empty() const { return cpu_.empty(); }
    /// One "name value" line per figure: renderer_cpu_ms_mean, renderer_cpu_ms_p50, draw_calls_max,
    /// frames_counted, world_items, culled_items, canvas_items.
    void Print(std::ostream& out) const;

private:
    std::vector<double> cpu_;
    int maxDrawCalls_ = 0;
    RenderStats last_;
};

}  // namespace engine
