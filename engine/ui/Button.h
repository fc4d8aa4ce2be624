// A control that raises onClick when a pointer presses and releases over it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    /// Raised once per click, in the input phase; not when released outside, nor while not interactable.
    UiEvent<> onClick;

    /// A button leaves drags to whatever lies under it (a scrolling list, a joystick area).
    bool WantsPointerEvent(PointerEventType type) const override;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
