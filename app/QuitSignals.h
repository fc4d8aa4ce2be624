// The signals that ask a desktop program to end (SIGTERM from a session manager or `kill`, SIGINT from
// Ctrl-C, SIGHUP from a closed terminal) count as the application losing focus and quitting: the frame loop
// sees the request, and the usual quit path saves on the main thread.
#pragma once

class QuitSignals {
public:
    /// Installs the handlers, except for a signal the parent process set to be ignored (nohup). Until
    /// FramesBegin a signal ends the process at once (the default action): a start stuck in the system
    /// (a file that never answers) has no frame loop to see a flag, and nothing it could save yet. After
    /// it each only records the signal; a second signal of the same kind ends the process at once, so a
    /// stuck save can still be interrupted.
    static void Install();
    /// The frame loop is about to run, and will see a quit request before its next frame.
    static void FramesBegin();
    /// Whether a quit signal arrived since Install. Async-signal-safe to set, cheap to read each frame.
    static bool Received();
    /// The number of the signal that arrived, 0 when none.
    static int Signal();
    /// Whether a run should end now: a quit signal arrived, or the application asked to quit (the window
    /// closed, the game's own quit). Every frame loop asks this before its next frame.
    static bool QuitWanted();
};
