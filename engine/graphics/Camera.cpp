/*
 * Converts between world space and screen pixels for one camera, and keeps that camera registered
 * with GraphicsSystem while it is enabled. A world point passes through the view matrix, the
 * projection, the divide by w and the scaling to pixels; ScreenPointToRay goes back the other way
 * through the inverse of both matrices. The matrices are rebuilt on each call, so they follow the
 * current pose, clip planes and screen size.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/platform/Screen.h"

namespace engine {

float Camera::aspect() const {
    const Vec2 size = Screen::size();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // The world is left-handed and the camera looks along +z; the GPU's view space looks down -z.
    Mat4 flip;
    flip(2, 2) = -1;
    // Unit scale leaves the object's own scale out of the view, so view-space distances stay in
    // world units.
    return flip * Mat4::InverseTRS(transform().GetPosition(), transform().GetRotation(), Vec3::One());
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Mat4 view = worldToCameraMatrix();
    const Vec3 eye = view.TransformPoint(world);
    const auto clip = projectionMatrix().Multiply4(eye);
    const Vec2 size = Screen::size();
    // Keeps the divide finite when w is 0. On a screen 1000 wide, clip x / w = 0.5 gives (0.5 + 1)
    // * 0.5 * 1000 = 750.
    const float w = clip[3] != 0 ? clip[3] : 1e-6f;
    return {(clip[0] / w + 1) * 0.5f * size.x, (clip[1] / w + 1) * 0.5f * size.y, -eye.z};
}

Mat4 Camera::clipToWorldMatrix() const {
    return (projectionMatrix() * worldToCameraMatrix()).Inverse();
}

Ray Camera::ScreenPointToRay(Vec2 screen, const Mat4& clipToWorld) const {
    const Vec2 size = Screen::size();
    const float x = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
    const float y = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
    auto unproject = [&](float depth) {
        const auto p = clipToWorld.Multiply4({x, y, depth});
        return Vec3{p[0], p[1], p[2]} / p[3];
    };
    const Vec3 nearPoint = unproject(-1), farPoint = unproject(1);
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Camera* Camera::main() {
    GraphicsSystem* system = GraphicsSystem::Current();
    return system ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    GraphicsSystem::Register(this);
}

void Camera::OnDisable() {
    GraphicsSystem::Unregister(this);
}

}  // namespace engine
