// The game's run-wide state. Each module keeps what lives for a run (the records' guards, the analytics
// queue, the push topics, the log-server client, the remote-configuration cache, the fader's flags, the
// singletons' instances) in one struct of its own, held by the running engine: created on first use,
// destroyed with the engine after every scene, in reverse order of creation. A new engine is a new run,
// so nothing needs resetting between tests; the static accessors the game reads are thin forwards here.
#pragma once

#include "engine/core/Engine.h"

namespace game {

/// This run's state of type T; needs a running engine. Main thread.
template <class T>
T& GameContext() {
    return engine::Engine::Get().State<T>();
}

}  // namespace game
