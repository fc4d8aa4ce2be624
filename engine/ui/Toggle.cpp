/*
 * Keeps the on state and its graphic in step through one silent setter, which the notifying setter
 * builds on.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Awake() {
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Raised last, so listeners find the value and graphic already updated.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

bool Toggle::WantsPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
