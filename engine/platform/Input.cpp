/*
 * Collects key and text events in a pending list and turns them into state that stays stable for a
 * frame. The first query or pointer report to go through Synced() in a new frame replays the list;
 * later ones in that frame find the work done. Presses and releases are stored as frame numbers
 * and compared with the synced frame, so they expire by themselves. Pointer reports skip the list
 * and take effect at once. All of it lives in the running engine's InputState.
 */
#include "engine/platform/Input.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::kCount);
constexpr long kNever = -1;

// One engine's keyboard and pointer state.
struct InputState {
    std::array<bool, kKeys> held{};
    std::array<long, kKeys> downFrame{};
    std::array<long, kKeys> upFrame{};
    std::vector<KeyboardEvent> pending;
    std::vector<KeyboardEvent> thisFrame;
    std::string typed;
    long syncedFrame = kNever;

    Vec2 pointer;
    bool pointerHeld = false;
    long pointerDownFrame = kNever;
    long pointerUpFrame = kNever;

    InputState() {
        // Value initialisation leaves zeros, which would read as every key pressed and released in
        // frame 0.
        downFrame.fill(kNever);
        upFrame.fill(kNever);
    }
};

InputState& S() {
    return Engine::Get().State<InputState>();
}

int Index(Key key) {
    return static_cast<int>(key);
}

// Applies the queue the first time anything asks in a new frame.
InputState& Synced() {
    Input::BeginFrame();
    return S();
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = S();
    const long frame = Time::frameCount();
    if (s.syncedFrame == frame) return;
    s.syncedFrame = frame;
    // A moved-from vector has unspecified contents, hence the explicit clear that follows.
    s.thisFrame = std::move(s.pending);
    s.pending.clear();
    s.typed.clear();
    for (const KeyboardEvent& e : s.thisFrame) {
        switch (e.type) {
            case KeyboardEvent::Type::KeyDown:
                // A repeated KeyDown on a held key does not count as a new press. A down and up
                // both applied in frame 7 stamp 7 in both arrays and leave held false, so GetKey,
                // GetKeyDown and GetKeyUp are all true in frame 7 and false in frame 8.
                if (!s.held[Index(e.key)]) s.downFrame[Index(e.key)] = frame;
                s.held[Index(e.key)] = true;
                break;
            case KeyboardEvent::Type::KeyUp:
                if (s.held[Index(e.key)]) s.upFrame[Index(e.key)] = frame;
                s.held[Index(e.key)] = false;
                break;
            case KeyboardEvent::Type::Text:
                s.typed += e.text;
                break;
        }
    }
}

bool Input::GetKey(Key key) {
    InputState& s = Synced();
    return s.held[Index(key)] || s.downFrame[Index(key)] == s.syncedFrame;
}

bool Input::GetKeyDown(Key key) {
    InputState& s = Synced();
    return s.downFrame[Index(key)] == s.syncedFrame;
}

bool Input::GetKeyUp(Key key) {
    InputState& s = Synced();
    return s.upFrame[Index(key)] == s.syncedFrame;
}

float Input::GetAxisRaw(Axis axis) {
    // Opposite directions cancel: LeftArrow with D gives 0, while D with RightArrow still gives 1.
    float v = 0;
    if (axis == Axis::Horizontal) {
        if (GetKey(Key::RightArrow) || GetKey(Key::D)) v += 1;
        if (GetKey(Key::LeftArrow) || GetKey(Key::A)) v -= 1;
    } else {
        if (GetKey(Key::UpArrow) || GetKey(Key::W)) v += 1;
        if (GetKey(Key::DownArrow) || GetKey(Key::S)) v -= 1;
    }
    return v;
}

const std::string& Input::inputString() {
    return Synced().typed;
}

const std::vector<KeyboardEvent>& Input::keyboardEvents() {
    return Synced().thisFrame;
}

Vec2 Input::mousePosition() {
    return S().pointer;
}

bool Input::GetMouseButton(int button) {
    InputState& s = Synced();
    return button == 0 && (s.pointerHeld || s.pointerDownFrame == s.syncedFrame);
}

bool Input::GetMouseButtonDown(int button) {
    InputState& s = Synced();
    return button == 0 && s.pointerDownFrame == s.syncedFrame;
}

bool Input::GetMouseButtonUp(int button) {
    InputState& s = Synced();
    return button == 0 && s.pointerUpFrame == s.syncedFrame;
}

void Input::QueueKeyDown(Key key) {
    S().pending.push_back({KeyboardEvent::Type::KeyDown, key, {}});
}

void Input::QueueKeyUp(Key key) {
    S().pending.push_back({KeyboardEvent::Type::KeyUp, key, {}});
}

void Input::QueueKeyTap(Key key) {
    QueueKeyDown(key);
    QueueKeyUp(key);
}

void Input::QueueText(std::string utf8) {
    // Escape only fills the key field here; BeginFrame does not read the key of a Text event.
    if (!utf8.empty()) S().pending.push_back({KeyboardEvent::Type::Text, Key::Escape, std::move(utf8)});
}

void Input::ReportPointer(Vec2 screenPosition, bool pressed) {
    // Syncing first makes syncedFrame the current frame; otherwise a press could be stamped with
    // an old frame and GetMouseButtonDown would miss it.
    InputState& s = Synced();
    s.pointer = screenPosition;
    if (pressed && !s.pointerHeld) s.pointerDownFrame = s.syncedFrame;
    if (!pressed && s.pointerHeld) s.pointerUpFrame = s.syncedFrame;
    s.pointerHeld = pressed;
}

void Input::Reset() {
    // This also resets syncedFrame, so events queued afterwards can be applied within the same
    // frame.
    S() = InputState();
}

}  // namespace engine
