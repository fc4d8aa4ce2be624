// The one instance of a system type that the running engine has (pointer input, audio, physics,
// navigation, graphics): components and facades find it here instead of through a process static.
#pragma once

#include "engine/base/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

template <class T>
class SystemInstance {
public:
    /// The running engine's instance, or nullptr (no engine, or none was created).
    static T* Get() { return Engine::Exists() ? Slot(Engine::Get()) : nullptr; }
    /// From T's constructor: `instance` is the engine's one T.
    static void Set(Engine& engine, T* instance) {
        T*& slot = Slot(engine);
        ENGINE_ASSERT(!slot, "one instance of this system per engine");
        slot = instance;
    }
    /// From T's destructor. After its engine shut down, that engine's state is gone and there is nothing
    /// to clear: pass the engine the system was added to, or nullptr.
    static void Clear(Engine* engine, T* instance) {
        if (!engine) return;
        T*& slot = Slot(*engine);
        if (slot == instance) slot = nullptr;
    }

private:
    struct Holder {
        T* instance = nullptr;
    };
    static T*& Slot(Engine& engine) { return engine.State<Holder>().instance; }
};

}  // namespace engine
