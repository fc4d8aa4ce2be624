#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

#include "engine/platform/Application.h"

namespace {

// A handler may do nothing but store to a lock-free atomic object, and raise.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t framesRunning = 0;

extern "C" void RecordQuitSignal(int signal) {
    received = signal;
    // SA_RESETHAND has restored the default action, which ends the process once the handler returns.
    if (!framesRunning) std::raise(signal);
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep file writes and sleeps whole; SA_RESETHAND restores the default action
    // after the first delivery.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the parent chose to ignore (nohup, a background job's SIGINT) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

void QuitSignals::FramesBegin() {
    framesRunning = 1;
}

bool QuitSignals::Received() {
    return received != 0;
}

int QuitSignals::Signal() {
    return received;
}

bool QuitSignals::QuitWanted() {
    return Received() || engine::Application::quitRequested();
}
