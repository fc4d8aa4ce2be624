// The world's drawables for the running engine: every enabled MeshRenderer, Camera and Light registers
// here, and once per frame Collect() turns them into the render list. Headless runs create one too, so
// that game code can ask Camera::main() for screen positions with no window; the window build's
// renderer draws what Collect() returns. One at a time, created after the Engine.
#pragma once

#include "engine/base/Math.h"
#include "engine/graphics/RenderList.h"

namespace engine {

class Camera;
class Engine;
class Light;
class MeshRenderer;
class Transform;

class GraphicsSystem {
public:
    GraphicsSystem();
    ~GraphicsSystem();
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    /// The live system, or nullptr.
    static GraphicsSystem* Current();

    /// Light that reaches every surface, whatever its facing (the shadow side of a wall).
    Color ambientLight{0.42f, 0.44f, 0.50f, 1};

    /// Called by the components as they are enabled and disabled; they are kept in the running engine's
    /// registries, so a drawable enabled before the system exists is drawn too.
    static void Register(MeshRenderer* renderer);
    static void Unregister(MeshRenderer* renderer);
    static void Register(Camera* camera);
    static void Unregister(Camera* camera);
    static void Register(Light* light);
    static void Unregister(Light* light);

    Camera* MainCamera() const;
    const Light* MainLight() const;

    /// Fills `out` with this frame's camera, light and items; reuses its storage, so a steady frame
    /// allocates nothing. Renderers without a drawable mesh or a material are left out.
    void Collect(RenderList& out) const;

    /// Object to world for a transform (its cached world matrix): the one place the renderer reads
    /// poses from.
    static const Mat4& WorldMatrix(const Transform& transform);

private:
    Engine* engine_;  // whose registries hold the drawables
};

}  // namespace engine
