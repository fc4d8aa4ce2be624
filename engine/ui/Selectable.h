// Base of the controls a player operates (buttons, toggles, text fields): an interactable switch and
// the selection the EventSystem moves to whatever control a press lands on.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public PointerReceiver {
public:
    /// A control that is not interactable still blocks pointers but does nothing when used.
    bool interactable = true;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    /// The EventSystem selected this control (a press landed on it).
    virtual void OnSelect() {}
    /// The selection moved elsewhere, or this control went away.
    virtual void OnDeselect() {}

protected:
    void OnDisable() override;
};

}  // namespace engine
