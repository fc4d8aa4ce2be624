/*
 * Turns a press and its drags into a direction of length 0 to 1, measured from the base's pivot. A
 * press places the base, Track sets the axes and handle, and Reset ends the hold. Disabling the
 * component mid-hold also counts as a release, and pressed_ then makes later drags and releases do
 * nothing.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

float VirtualJoystick::Reach() const {
    if (!background) return 1;
    const Rect r = background->rect();
    // A 200 x 300 base with handleRange 1 reaches 100 units. The floor of 1 keeps Track from
    // dividing by zero.
    return std::max(1.0f, std::min(r.width, r.height) / 2 * handleRange);
}

bool VirtualJoystick::WantsPointerEvent(PointerEventType type) const {
    return type != PointerEventType::Click;
}

void VirtualJoystick::Awake() {
    Reset();
}

void VirtualJoystick::Start() {
    if (!pressed_) Reset();
}

void VirtualJoystick::OnDisable() {
    if (pressed_) {
        Reset();
        onPointerUp.Invoke();
    }
}

void VirtualJoystick::Reset() {
    input_ = {};
    pressed_ = false;
    if (handle) handle->SetAnchoredPosition({});
    if (background) background->gameObject().SetActive(false);
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
    pressed_ = true;
    input_ = {};
    if (background) {
        // The base is placed in its parent's space, where the finger went down.
        RectTransform* parent = nullptr;
        if (Transform* p = background->transform().GetParent()) parent = p->GetComponent<RectTransform>();
        const Vec2 local = parent ? parent->CanvasToLocal(e.position) : e.position;
        background->gameObject().SetActive(true);
        background->SetAnchoredPosition(local);
    }
    if (handle) handle->SetAnchoredPosition({});
    onPointerDown.Invoke();
}

void VirtualJoystick::Track(Vec2 canvasPoint) {
    const Vec2 offset = background ? background->CanvasToLocal(canvasPoint) : Vec2{};
    const float reach = Reach();
    Vec2 v = offset * (1.0f / reach);
    const float length = v.Length();
    // Past the reach only the direction is kept: (3, 4) becomes (0.6, 0.8).
    if (length > 1) v = v * (1.0f / length);
    // The dead zone affects the axes but not the handle, which is still drawn at v.
    input_ = v.Length() < deadZone ? Vec2{} : v;
    if (handle) handle->SetAnchoredPosition(v * reach);
}

void VirtualJoystick::OnDrag(const PointerEvent& e) {
    if (!pressed_) return;
    Track(e.position);
    onDrag.Invoke();
}

void VirtualJoystick::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    Reset();
    onPointerUp.Invoke();
}

}  // namespace engine
