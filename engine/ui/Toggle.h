// An on/off switch: a click flips it and raises onValueChanged; its checkmark graphic shows while on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    /// Raised with the new value whenever it changes through a click or SetIsOn.
    UiEvent<bool> onValueChanged;
    /// Shown (enabled) exactly while the toggle is on; may be empty.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Changes the value and raises onValueChanged when it differs.
    void SetIsOn(bool on);
    /// Changes the value silently: for showing a stored setting without reacting to it.
    void SetIsOnWithoutNotify(bool on);

    bool WantsPointerEvent(PointerEventType type) const override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    void ShowGraphic() const;
    bool isOn_ = true;
};

}  // namespace engine
