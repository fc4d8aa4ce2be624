// Pointer callbacks of the interface. A component that also derives from PointerReceiver gets them when a
// pointer presses, drags or releases over one of its object's graphics (or a graphic of a child that has
// no receiver of its own). They run in the engine's input phase, on the main thread.
#pragma once

#include "engine/base/Math.h"

namespace engine {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

/// What a pointer callback is told. Transient: copy what you need, do not keep a reference to it.
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;    ///< 0 for the mouse or the first finger
    Vec2 position;        ///< canvas units of the receiver's canvas (origin bottom-left, y up)
    Vec2 delta;           ///< canvas units moved since the previous event of this pointer
    Vec2 pressPosition;   ///< canvas units where the press began
    Vec2 screenPosition;  ///< pixels, origin bottom-left
};

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

    /// Which events this receiver takes. An event it declines goes on to the next receiver up the
    /// hierarchy (a button inside a scrolling list leaves the drag to the list).
    virtual bool WantsPointerEvent(PointerEventType /*type*/) const { return true; }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    /// Sent to the receiver that got the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    /// Press and release over the same receiver, without a drag taken by another receiver in between.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    /// The pressed pointer moved past the EventSystem's drag threshold.
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
