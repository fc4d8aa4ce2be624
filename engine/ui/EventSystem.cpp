/*
 * Runs each pointer through a small state machine and routes the outcome to components. The Queue
 * methods only store input; Run takes the stored batch and hands each entry to ProcessDown,
 * ProcessMove or ProcessUp, which share a PointerState per pointer id from press to release. A
 * press fixes its press and drag receivers through Raycast and FindReceiver, and later events go
 * to those two wherever the pointer has moved. Callbacks to receivers leave through Deliver, which
 * converts positions to canvas units.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/SystemInstance.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Accepting either type lets a receiver that only wants clicks become the press target; Deliver
// then leaves out the Down it did not ask for.
bool WantsPress(const PointerReceiver& r) {
    return r.WantsPointerEvent(PointerEventType::Down) || r.WantsPointerEvent(PointerEventType::Click);
}

bool WantsDrag(const PointerReceiver& r) {
    return r.WantsPointerEvent(PointerEventType::BeginDrag) || r.WantsPointerEvent(PointerEventType::Drag);
}

// The first live receiver on the object or up its parents that the predicate accepts.
template <class Pred>
Ref<Component> FindReceiver(const GameObject* object, Pred pred) {
    // A null object, as when the raycast hit nothing, skips the loop and yields an empty
    // reference.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->GetParent())
        for (const auto& c : t->gameObject().GetComponents()) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && pred(*r))
                return Ref<Component>(c.get());
        }
    return {};
}

// Uses the outermost canvas because nested ones are laid out in its units. Without a canvas the
// position stays in pixels.
Vec2 ToCanvas(const GameObject& object, Vec2 screen) {
    if (const Canvas* canvas = Canvas::RootOf(object)) return canvas->ScreenToCanvas(screen);
    return screen;
}

}  // namespace

EventSystem::EventSystem() : EngineSystem(PhaseBit(SystemPhase::Input), kOrder) {
    Engine& engine = Engine::Get();
    SystemInstance<EventSystem>::Set(engine, this);
    // The local variable does not hide the namespace here: a name before :: is looked up among
    // namespaces and types only.
    engine::Input::Reset();
    engine.AddSystem(this);
}

EventSystem::~EventSystem() {
    SystemInstance<EventSystem>::Clear(engine(), this);
}

EventSystem* EventSystem::Current() {
    return SystemInstance<EventSystem>::Get();
}

void EventSystem::QueuePointerDown(Vec2 screen, int pointerId) {
    queue_.push_back({QueuedType::Down, screen, pointerId});
}

void EventSystem::QueuePointerMove(Vec2 screen, int pointerId) {
    queue_.push_back({QueuedType::Move, screen, pointerId});
}

void EventSystem::QueuePointerUp(Vec2 screen, int pointerId) {
    queue_.push_back({QueuedType::Up, screen, pointerId});
}

// Maps the middle of the local rectangle, not its origin, which differs when the pivot is off
// centre: a 100 x 40 rectangle starting at (0, 0) gives (50, 20) before the layout's transform.
Vec2 EventSystem::ScreenCentreOf(const GameObject& object) {
    const UiLayout layout = RectTransform::LayoutOf(object);
    const Rect& r = layout.local;
    const Vec2 centre = layout.toCanvas.Apply({r.x + r.width / 2, r.y + r.height / 2});
    const Canvas* canvas = Canvas::RootOf(object);
    return canvas ? canvas->CanvasToScreen(centre) : centre;
}

bool EventSystem::Click(const GameObject& object) {
    if (!Canvas::RootOf(object)) return false;
    const Vec2 screen = ScreenCentreOf(object);
    QueuePointerDown(screen);
    QueuePointerUp(screen);
    // The answer reflects the tree as it is now, while the queued tap is hit-tested again in Run
    // and may find something else if the tree changes before then.
    const GameObject* top = Raycast(screen);
    return top && top->transform().IsChildOf(&object.transform());
}

std::vector<EventSystem::RaycastHit> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastHit> hits;
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // Converted per canvas, since each may have its own scale factor.
        const Vec2 point = (*c)->ScreenToCanvas(screen);
        auto items = (*c)->CollectRaycastTargets();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (RectTransform::QuadContains(it->corners, point))
                hits.push_back({it->object, it->graphic, it->canvas});
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : const_cast<GameObject*>(hits.front().object);
}

// Positions outlive the release, because ProcessUp erases only the pointer's press state. A
// pointer with no processed input yet gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = lastPositions_.find(pointerId);
    return it != lastPositions_.end() && Raycast(it->second) != nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.Get();
    if (old == selectable) return;
    // Set before OnDeselect runs, so that a nested call builds on the new selection. If A's
    // handler selects C while B is being selected, B is deselected, C gets OnSelect, and the check
    // below then skips B's OnSelect.
    selected_ = selectable;
    if (old) old->OnDeselect();
    // The old control's deselect handlers may have moved the selection again.
    if (selectable && selected_.Get() == selectable) selectable->OnSelect();
}

void EventSystem::Run(SystemPhase) {
    engine::Input::BeginFrame();
    // Emptying the queue first means that handlers append to a fresh one, so the loop's iterators
    // stay valid.
    auto batch = std::exchange(queue_, {});
    for (const Queued& q : batch) {
        lastPositions_[q.pointerId] = q.screen;
        if (q.pointerId == 0) engine::Input::ReportPointer(q.screen, q.type != QueuedType::Up);
        switch (q.type) {
            case QueuedType::Down:
                ProcessDown(q.screen, q.pointerId);
                break;
            case QueuedType::Move:
                ProcessMove(q.screen, q.pointerId);
                break;
            case QueuedType::Up:
                ProcessUp(q.screen, q.pointerId);
                break;
        }
    }
    // Comes after the pointer events, so a field that gained focus from a press in this batch
    // already receives this frame's keys.
    if (auto* field = dynamic_cast<InputField*>(selected_.Get()); field && field->isFocused()) {
        const auto& keys = engine::Input::keyboardEvents();
        if (!keys.empty()) field->ProcessKeyboard(keys);
    }
}

void EventSystem::ProcessDown(Vec2 screen, int id) {
    if (pointers_[id].down) ProcessUp(pointers_[id].lastScreen, id);  // a lost release: finish that press
    const GameObject* hit = Raycast(screen);
    PointerState state;
    state.down = true;
    state.eligibleForClick = true;
    state.pressScreen = state.lastScreen = screen;
    // The two searches may end at different components: over a button in a scrolling list, the
    // button can take the press and the list the drag.
    state.press = FindReceiver(hit, WantsPress);
    state.drag = FindReceiver(hit, WantsDrag);
    pointers_[id] = state;

    // A press on nothing, or on a receiver that is not a Selectable, makes this cast null and
    // clears the selection.
    SetSelected(dynamic_cast<Selectable*>(state.press.Get()));
    Deliver(state.press, PointerEventType::Down, state, screen, id, screen);
}

void EventSystem::ProcessMove(Vec2 screen, int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& state = it->second;
    const Vec2 previous = state.lastScreen;
    state.lastScreen = screen;
    // Measured from the press point, so slow movement adds up over several moves. With a threshold
    // of 10, a press at (100, 100) starts dragging at (106, 108).
    if (!state.dragging && state.drag && (screen - state.pressScreen).Length() >= dragThreshold) {
        state.dragging = true;
        Deliver(state.drag, PointerEventType::BeginDrag, state, screen, id, previous);
        // A drag taken by another receiver ends the press: no click follows.
        if (state.press.GetId() != state.drag.GetId()) {
            // Emptied before the callback so that the later release finds no press receiver and
            // cannot send a second Up.
            Ref<Component> press = std::exchange(state.press, {});
            state.eligibleForClick = false;
            Deliver(press, PointerEventType::Up, state, screen, id, previous);
        }
    }
    // The move that begins the drag also sends the first Drag, so its distance is not lost.
    if (state.dragging) Deliver(state.drag, PointerEventType::Drag, state, screen, id, previous);
}

void EventSystem::ProcessUp(Vec2 screen, int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    // A release at a new position counts as a move first, so a jump straight from press to release
    // can still begin a drag. Afterwards lastScreen equals screen, which makes the delta of Up,
    // Click and EndDrag zero.
    if (!(screen == it->second.lastScreen)) ProcessMove(screen, id);
    // Handlers above may have queued or processed other pointers; take this one's state out now.
    PointerState state = pointers_[id];
    pointers_.erase(id);

    const Vec2 previous = state.lastScreen;
    Deliver(state.press, PointerEventType::Up, state, screen, id, previous);
    if (state.eligibleForClick && state.press) {
        // Receivers are compared rather than hit objects: releasing over another child of the same
        // button still climbs to that button and clicks. A receiver that took both press and drag
        // can get Click too, before its EndDrag.
        Ref<Component> releasedOver = FindReceiver(Raycast(screen), WantsPress);
        if (releasedOver.GetId() == state.press.GetId())
            Deliver(state.press, PointerEventType::Click, state, screen, id, previous);
    }
    if (state.dragging) Deliver(state.drag, PointerEventType::EndDrag, state, screen, id, previous);
}

void EventSystem::Deliver(const Ref<Component>& target, PointerEventType type, const PointerState& state,
                          Vec2 screen, int id, Vec2 previousScreen) const {
    Component* component = target.Get();
    if (!component || !component->IsActiveAndEnabled()) return;
    auto* receiver = dynamic_cast<PointerReceiver*>(component);
    if (!receiver || !receiver->WantsPointerEvent(type)) return;

    const GameObject& object = component->gameObject();
    PointerEvent e;
    e.type = type;
    e.pointerId = id;
    e.screenPosition = screen;
    e.position = ToCanvas(object, screen);
    // Both ends are converted before subtracting, so the delta is in canvas units: at a scale
    // factor of 0.5, a 10 pixel move becomes 20 units.
    e.delta = e.position - ToCanvas(object, previousScreen);
    e.pressPosition = ToCanvas(object, state.pressScreen);
    switch (type) {
        case PointerEventType::Down:
            receiver->OnPointerDown(e);
            break;
        case PointerEventType::Up:
            receiver->OnPointerUp(e);
            break;
        case PointerEventType::Click:
            receiver->OnPointerClick(e);
            break;
        case PointerEventType::BeginDrag:
            receiver->OnBeginDrag(e);
            break;
        case PointerEventType::Drag:
            receiver->OnDrag(e);
            break;
        case PointerEventType::EndDrag:
            receiver->OnEndDrag(e);
            break;
    }
}

}  // namespace engine
