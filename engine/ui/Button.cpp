/*
 * Lets only presses, releases and clicks through, and raises onClick for a click while the button
 * is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::WantsPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Click;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
