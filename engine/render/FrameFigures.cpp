/*
 * Gathers each counted frame's CPU time, the largest draw call count and a copy of the newest
 * frame's figures, then prints them as name and value lines.
 */
#include "engine/render/FrameFigures.h"

#include <algorithm>
#include <numeric>

namespace engine {

void FrameFigures::Count(const RenderStats& frame) {
    cpu_.push_back(frame.cpuMilliseconds);
    maxDrawCalls_ = std::max(maxDrawCalls_, frame.drawCalls);
    last_ = frame;
}

void FrameFigures::Print(std::ostream& out) const {
    if (cpu_.empty()) return;
    // Sorts a copy, as Print is const and the median is read by position: of four frames it takes
    // index 2, the upper middle one.
    std::vector<double> sorted = cpu_;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    out << "renderer_cpu_ms_mean " << mean << "\n"
        << "renderer_cpu_ms_p50 " << sorted[sorted.size() / 2] << "\n"
        << "draw_calls_max " << maxDrawCalls_ << "\n"
        << "frames_counted " << sorted.size() << "\n"
        << "world_items " << last_.worldItems << "\n"
        << "culled_items " << last_.culledItems << "\n"
        << "world_vertices " << last_.worldVertices << "\n"
        << "canvas_items " << last_.canvasItems << std::endl;
}

}  // namespace engine
