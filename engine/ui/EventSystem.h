// Turns pointer input into pointer callbacks, in the engine's input phase. The window build (or a test)
// queues presses, moves and releases in screen pixels; once per frame the EventSystem hit-tests each one
// against the raycast targets of the active canvases, topmost first (see Canvas.h for the draw order),
// and delivers it to the first PointerReceiver on the hit object or its parents that wants it:
//
//   press    -> OnPointerDown to the pressed receiver; the selection moves to it (or is cleared)
//   move     -> past dragThreshold: OnBeginDrag, then OnDrag on every move, to the drag receiver
//   release  -> OnPointerUp to the pressed receiver; OnPointerClick when released over that same
//               receiver and no other receiver took a drag; OnEndDrag when dragging
//
// Targets are looked up before any callback runs and re-checked before each one, so a handler may
// destroy or create objects (a click that closes its popup and opens another) safely. Input queued
// from a handler is processed in the next frame.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Canvas;
class Graphic;

class EventSystem : public EngineSystem {
public:
    /// Its place in the input phase: first, so that what the pointer did is known to later systems.
    static constexpr int kOrder = -100;

    /// Registers with the running engine (and starts Input from a clean state). One per engine.
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The running engine's event system, or nullptr.
    static EventSystem* Current();

    /// Screen pixels a pressed pointer must travel before a drag begins (typical 10).
    float dragThreshold = 10;

    /// Pointer input in screen pixels (origin bottom-left, y up); processed in the next input phase.
    void QueuePointerDown(Vec2 screen, int pointerId = 0);
    void QueuePointerMove(Vec2 screen, int pointerId = 0);
    void QueuePointerUp(Vec2 screen, int pointerId = 0);

    /// Test and bot helper: queues a press and a release at the centre of the object's rect, as a finger
    /// would tap it (whatever lies on top there gets it). Returns whether the object, or one of its
    /// children, is the topmost raycast target at that point right now; false (nothing queued) when the
    /// object is not under a canvas.
    bool Click(const GameObject& object);
    /// The centre of the object's rect in screen pixels.
    static Vec2 ScreenCentreOf(const GameObject& object);

    struct RaycastHit {
        const GameObject* object;
        const Graphic* graphic;
        const Canvas* canvas;
    };
    /// Raycast targets under the point, topmost first. Transient, like the draw list.
    std::vector<RaycastHit> RaycastAll(Vec2 screen) const;
    /// The topmost raycast target's object under the point, or nullptr.
    GameObject* Raycast(Vec2 screen) const;
    /// The pointer's last position lies over a raycast target (so a tap there is not meant for the world).
    bool IsPointerOverGameObject(int pointerId = 0) const;

    /// The control the last press landed on (a focused text field receives the keyboard).
    Selectable* selected() const { return selected_.Get(); }
    /// Moves the selection: OnDeselect on the old control, then OnSelect on the new one.
    void SetSelected(Selectable* selectable);

    /// The input phase: applies the queued keys and pointer input, then delivers the pointer events.
    void Run(SystemPhase phase) override;

private:
    enum class QueuedType { Down, Move, Up };
    struct Queued {
        QueuedType type;
        Vec2 screen;
        int pointerId;
    };
    struct PointerState {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressScreen;
        Vec2 lastScreen;
        Ref<Component> press;
        Ref<Component> drag;
    };

    void ProcessDown(Vec2 screen, int id);
    void ProcessMove(Vec2 screen, int id);
    void ProcessUp(Vec2 screen, int id);
    void Deliver(const Ref<Component>& target, PointerEventType type, const PointerState& state, Vec2 screen,
                 int id, Vec2 previousScreen) const;

    std::vector<Queued> queue_;
    std::map<int, PointerState> pointers_;
    std::map<int, Vec2> lastPositions_;
    Ref<Selectable> selected_;
};

}  // namespace engine
