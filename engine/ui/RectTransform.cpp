/*
 * Finds where interface objects lie by climbing to the root canvas, then applying one layout step
 * per level on the way back. LayoutOf does the climb and LayoutUnder the single step; corners,
 * bounds and point conversions all derive from the resulting UiLayout. No layout is stored here,
 * so a query sees the current values but pays for the whole walk.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Affine2 Affine2::operator*(const Affine2& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Undoes the shift in the already inverted axes. With scale 2 and shift 10 the inverse has
    // scale 0.5 and shift -5, so 3 maps to 16 and back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

std::array<Vec2, 4> UiLayout::Corners() const {
    const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
    return {toCanvas.Apply({x0, y0}), toCanvas.Apply({x0, y1}), toCanvas.Apply({x1, y1}),
            toCanvas.Apply({x1, y0})};
}

void RectTransform::Awake() {
    if (gameObject().GetComponent<RectTransform>() != this)
        Log::Warning(
            "'" + gameObject().GetName() +
            "' has two RectTransforms; only the first is used. Use RectTransform::Ensure to add one.");
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? &parent->gameObject().scene() : nullptr);
    if (parent) go->transform().SetParent(parent, false);
    return go->AddComponent<RectTransform>();
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 p = transform().GetLocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = transform();
    // z is carried over, since an anchored position covers only x and y.
    t.SetLocalPosition({position.x, position.y, t.GetLocalPosition().z});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

UiLayout RectTransform::Layout() const {
    return LayoutOf(gameObject());
}

Rect RectTransform::GetCanvasRect() const {
    auto corners = GetCanvasCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation can make any corner the extreme one: a 100 x 100 element turned by 45 degrees has
    // bounds of about 141 x 141.
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Canvas* RectTransform::GetCanvas() const {
    return Canvas::RootOf(gameObject());
}

UiLayout RectTransform::LayoutOf(const GameObject& object) {
    // The climb ends at a root canvas; a nested canvas falls through and is laid out like any
    // other child.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->RootLayout();
    const Transform* parent = object.transform().GetParent();
    UiLayout parentLayout = parent ? LayoutOf(parent->gameObject()) : Canvas::DefaultLayout();
    return LayoutUnder(parentLayout, object);
}

UiLayout RectTransform::LayoutUnder(const UiLayout& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Rect& p = parent.local;
    // Example on x: a parent rect from -500 with width 1000 and anchors 0 and 1 gives refMin -500
    // and refMax 500. A sizeDelta of -40 makes the width 960, and pivot 0.5 with local position 10
    // puts the pivot at 10.
    const Vec2 refMin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
    const Vec2 refMax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
    const Vec2 size{refMax.x - refMin.x + rt->sizeDelta.x, refMax.y - refMin.y + rt->sizeDelta.y};
    const Transform& t = child.transform();
    const Vec3 position = t.GetLocalPosition();
    const Vec2 pivotInParent{Lerp(refMin.x, refMax.x, rt->pivot.x) + position.x,
                             Lerp(refMin.y, refMax.y, rt->pivot.y) + position.y};

    // Scale and any rotation, seen from the front: the images of the local x and y axes.
    const Quat rotation = t.GetLocalRotation();
    const Vec3 scale = t.GetLocalScale();
    // Scale is applied before rotation. Only x and y of the result are used, so a turn of 60
    // degrees about y halves the drawn width.
    const Vec3 ex = rotation.Rotate({scale.x, 0, 0});
    const Vec3 ey = rotation.Rotate({0, scale.y, 0});
    const Affine2 local{ex.x, ex.y, ey.x, ey.y, pivotInParent.x, pivotInParent.y};

    UiLayout out;
    // The origin is the pivot: width 960 with pivot 0.5 starts at -480. Children measure their
    // anchors from this same rect.
    out.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    // The child's own map must run first, as it yields points in the parent's pivot space, which
    // parent.toCanvas expects.
    out.toCanvas = parent.toCanvas * local;
    return out;
}

bool RectTransform::QuadContains(const std::array<Vec2, 4>& q, Vec2 point) {
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Twice the signed area; mirrored elements wind the other way.
    float area = cross(q[0], q[1], q[2]) + cross(q[0], q[2], q[3]);
    // Without this test a quad shrunk to a point would contain everything, as its cross products
    // are all 0 and pass the loop below.
    if (std::abs(area) < 1e-6f) return false;
    // UiLayout::Corners runs clockwise, so an unmirrored element has a negative area; the sign
    // makes the inside positive for both windings.
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (cross(q[i], q[(i + 1) % 4], point) * sign < 0) return false;
    return true;
}

}  // namespace engine
