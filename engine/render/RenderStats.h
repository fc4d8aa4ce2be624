// What the renderer did in its last frame.
#pragma once

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    /// Processor time of the renderer's own work on the main thread: collecting, batching, uploading and
    /// issuing the draw calls, the OpenGL's own work on that thread included. Waits for the OpenGL's other
    /// threads, the resolve of the multisampled frame and the buffer swap are not counted.
    double cpuMilliseconds = 0;
    /// Meshes in the render list, and how many of them lay outside the camera's view.
    int worldItems = 0;
    int culledItems = 0;
    /// Vertices the world's draws handed to the OpenGL (each instance's counted): what a software one
    /// spends the renderer's time on.
    long worldVertices = 0;
    int canvasItems = 0;
};

}  // namespace engine
