// A perspective camera: what the renderer draws from, and how game code turns world points into screen
// points (health bars, the arrow towards the nearest enemy) and screen points into rays. Like the rest
// of the engine's world, it is left-handed: x right, y up, the camera looking along its +z.
// Screen points are pixels of Screen::size(), origin bottom-left, y up (the canvas's pointer space).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    /// Vertical field of view, degrees (typical 40..70).
    float fieldOfView = 60;
    /// World units; nothing nearer or farther is drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// What the screen is cleared to before the world is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// Width over height of the screen.
    float aspect() const;
    /// World to the camera's right-handed view space (looking down -z), as the GPU takes it.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    /// x, y: screen pixels; z: world units in front of the camera (negative behind it, where x and y
    /// mean nothing).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The ray from the camera through a screen pixel, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(screen, clipToWorldMatrix()); }
    /// The same with this frame's clipToWorldMatrix, for several rays from one pose (a 4 x 4 inverse each
    /// time otherwise).
    Ray ScreenPointToRay(Vec2 screen, const Mat4& clipToWorld) const;
    /// Clip space (x, y, depth in -1 .. 1) back to the world: the view and the projection undone.
    Mat4 clipToWorldMatrix() const;

    /// The first enabled camera of the running GraphicsSystem tagged "MainCamera", else its first
    /// enabled camera; nullptr when there is none.
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
