// The rectangle of an interface object, beside its Transform. Anchors pick two points of the parent's
// rectangle (fractions 0..1); the pivot is the point of this rectangle that sits at the anchored
// position. The anchored position IS the x and y of transform().GetLocalPosition(), so a tween of the
// local position moves the element; local scale and rotation (about z) apply around the pivot.
//
//   size                = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot, in parent    = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size + anchored
//   position
//
// Everything is measured in canvas units (the reference resolution, 1080 x 1920 by default), origin at
// the canvas's bottom-left corner, y up. The rectangle of a root canvas's own object is the whole
// canvas. A plain Transform between two rect transforms passes its parent's rectangle through unchanged.
#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

/// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `inner` (inner first).
    Affine2 operator*(const Affine2& inner) const;
    /// The inverse map; a degenerate map (scale 0) inverts to all zeros.
    Affine2 Inverse() const;
};

/// Where an element lies: its rectangle relative to its pivot, and the map from that space to canvas units.
struct UiLayout {
    Rect local;
    Affine2 toCanvas;
    /// Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> Corners() const;
};

class RectTransform : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    using KindOwner = RectTransform;
    RectTransform() : Component(kKind) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// 0..1 within this rectangle; (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    /// Canvas units added to the span between the anchors (the plain size when both anchors coincide).
    Vec2 sizeDelta{100, 100};

    /// The object's rect transform, added when it has none.
    static RectTransform& Ensure(GameObject& object);
    /// A new active interface object under `parent` (nullptr: at the scene root), its local pose zeroed.
    static RectTransform* Create(std::string name, Transform* parent);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Anchors at the parent's corners, no size change, anchored at 0: covers the parent exactly.
    void Stretch();

    /// This rectangle relative to its pivot, canvas units before scale (x, y are the lower-left offset).
    Rect rect() const { return Layout().local; }
    /// Where the element is now (its whole parent chain is evaluated).
    UiLayout Layout() const;
    std::array<Vec2, 4> GetCanvasCorners() const { return Layout().Corners(); }
    /// Bounds of the corners in canvas units, scale and rotation of the chain included.
    Rect GetCanvasRect() const;
    Vec2 LocalToCanvas(Vec2 local) const { return Layout().toCanvas.Apply(local); }
    /// A canvas point in this element's space (relative to its pivot): how a joystick reads its knob.
    Vec2 CanvasToLocal(Vec2 canvasPoint) const { return Layout().toCanvas.Inverse().Apply(canvasPoint); }

    /// The root canvas above (or on) this object; nullptr when it is not under a canvas.
    Canvas* GetCanvas() const;

    /// Layout of any object: a root canvas's object covers the canvas; an object without a rect
    /// transform takes its parent's; an object under no canvas is laid out in a default-size canvas.
    static UiLayout LayoutOf(const GameObject& object);
    /// Layout of `child` from its parent's layout (one step of the walk down the tree).
    static UiLayout LayoutUnder(const UiLayout& parent, const GameObject& child);

    /// True when the point (canvas units) lies in the quadrilateral, edges included; a zero-area one
    /// (an element scaled to 0) contains nothing.
    static bool QuadContains(const std::array<Vec2, 4>& corners, Vec2 point);

protected:
    void Awake() override;
};

}  // namespace engine
