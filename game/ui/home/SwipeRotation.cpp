#include "game/ui/home/SwipeRotation.h"

namespace game {

void SwipeRotation::OnPointerDown(const engine::PointerEvent& e) {
    mouseReference = pointer_ = {e.screenPosition.x, e.screenPosition.y, 0};
    dragging_ = false;
}

void SwipeRotation::OnDrag(const engine::PointerEvent& e) {
    pointer_ = {e.screenPosition.x, e.screenPosition.y, 0};
    dragging_ = true;
}

void SwipeRotation::OnPointerUp(const engine::PointerEvent&) {
    dragging_ = false;
}

void SwipeRotation::Update() {
    if (!dragging_ || !target) return;
    // The reference stays at the press: holding still away from it keeps the figure turning.
    const float dx = pointer_.x - mouseReference.x;
    target->SetLocalRotation(engine::Quat::Euler({0, -dx * speed, 0}) * target->GetLocalRotation());
}

}  // namespace game
