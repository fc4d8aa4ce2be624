// Keyboard, mouse and text-entry state of the current frame. The window build (or a test) queues what the
// device reported; the queue is applied once per frame, at the start of the input phase, so game code
// reads the same answers all frame long: a key released between two frames reads GetKeyUp true for
// exactly one frame. The pointer part (mouse position and button 0) mirrors what the EventSystem
// processed this frame.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class Key {
    Escape,  // the phone's back key
    Return,
    Backspace,
    Space,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    W,
    A,
    S,
    D,
    kCount
};

enum class Axis { Horizontal, Vertical };

/// One keyboard happening of this frame, in the order the device reported it.
struct KeyboardEvent {
    enum class Type { KeyDown, KeyUp, Text };
    Type type = Type::KeyDown;
    Key key = Key::Escape;  ///< KeyDown, KeyUp
    std::string text;       ///< Text: UTF-8 characters typed
};

class Input {
public:
    /// The key is held at some point of this frame (down this frame counts, released this frame does not).
    static bool GetKey(Key key);
    /// The key went down in this frame.
    static bool GetKeyDown(Key key);
    /// The key was released in this frame (the back key is read this way).
    static bool GetKeyUp(Key key);
    /// -1, 0 or 1 from the arrow keys and W/A/S/D (no smoothing): the keyboard as an alternative stick.
    static float GetAxisRaw(Axis axis);
    /// UTF-8 text typed this frame.
    static const std::string& inputString();
    /// Every key and text event of this frame, in order (what a text field needs to replay typing).
    static const std::vector<KeyboardEvent>& keyboardEvents();

    /// Last known pointer position, screen pixels, origin bottom-left, y up.
    static Vec2 mousePosition();
    /// Button 0 is the primary pointer (left mouse button or first finger).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Feeding, for the platform layer and tests: applied at the next input phase.
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    /// A press and release within one frame (a tap of the key).
    static void QueueKeyTap(Key key);
    static void QueueText(std::string utf8);

    /// Applies what was queued, once per frame; the EventSystem calls it at the start of its input phase
    /// and every query calls it too, so a game without an EventSystem still sees its keys.
    static void BeginFrame();
    /// Called by the EventSystem for the primary pointer as it processes pointer input.
    static void ReportPointer(Vec2 screenPosition, bool pressed);
    /// Forgets every key, pointer and queued event (each engine starts clean anyway).
    static void Reset();
};

}  // namespace engine
