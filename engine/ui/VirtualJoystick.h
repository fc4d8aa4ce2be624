// An on-screen stick that floats: where a finger goes down inside its area the stick's base appears,
// dragging moves the handle, and the two axes tell how far and which way, each in [-1, 1]. Releasing
// puts both axes back to 0. It is driven only by pointer events through the EventSystem, so a test or a
// bot moves it exactly as a finger does.
//
// Put it on an interface object whose Image (transparent is fine) covers the area that takes presses;
// `background` and `handle` are the drawn parts, children of that object.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class VirtualJoystick : public Component, public PointerReceiver {
public:
    /// How far the handle may leave the base, as a fraction of the base's radius (typical 1).
    float handleRange = 1;
    /// Deflections below this (0..1) read as 0 on both axes.
    float deadZone = 0;
    /// The base drawn under the finger; hidden while nothing presses. Its size sets the stick's reach.
    Ref<RectTransform> background;
    /// The knob, a child of `background`.
    Ref<RectTransform> handle;

    /// Raised on the press, after the base has moved under the finger (axes still 0).
    Event<> onPointerDown;
    /// Raised on every drag, after the axes were updated.
    Event<> onDrag;
    /// Raised on the release, after the axes went back to 0.
    Event<> onPointerUp;

    /// -1 (left) .. 1 (right).
    float Horizontal() const { return input_.x; }
    /// -1 (down the screen) .. 1 (up).
    float Vertical() const { return input_.y; }
    /// Both axes; its length is at most 1.
    Vec2 Direction() const { return input_; }
    /// A finger holds the stick.
    bool IsPressed() const { return pressed_; }
    /// Canvas units from the base's centre to where the handle reaches full deflection.
    float Reach() const;

    bool WantsPointerEvent(PointerEventType type) const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void Awake() override;
    /// Hides a base wired after Awake (unless a finger already holds the stick).
    void Start() override;
    void OnDisable() override;

private:
    /// The stick lets go: axes to 0, handle to the centre, base hidden.
    void Reset();
    /// Follows the finger at `canvasPoint`.
    void Track(Vec2 canvasPoint);

    Vec2 input_;
    bool pressed_ = false;
};

}  // namespace engine
