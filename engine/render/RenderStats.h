// What the renderer did in its last frame.
#pragma once

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    /// Wall time of the renderer's own work on the main thread: collecting, batching, uploading and
    /// issuing the draw calls (the buffer swap, which may wait for the display, is not counted).
    double cpuMilliseconds = 0;
    /// Meshes in the render list, and how many of them lay outside the camera's view.
    int worldItems = 0;
    int culledItems = 0;
    int canvasItems = 0;
};

}  // namespace engine
