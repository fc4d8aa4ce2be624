// Per-scene singleton: the accessor finds the live instance or creates one; a second component of the
// type warns and removes itself. It does not survive scene changes by itself.
#pragma once

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonLookup.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class FastSingleton : public engine::Component {
public:
    /// The live instance; found among the loaded objects or created on an object named after the type.
    static T* instance() {
        SingletonSlot<T>& slot = SingletonSlotOf<T>();
        if (!slot.instantiated) {
            slot.instance = FindOrCreateSingleton<T>(TypeName<T>());
            if (slot.instance) slot.instantiated = true;
        }
        return slot.instance.Get();
    }
    /// The instance if one registered, without finding or creating one.
    static T* existing() {
        const SingletonSlot<T>& slot = SingletonSlotOf<T>();
        return slot.instantiated ? slot.instance.Get() : nullptr;
    }

protected:
    /// Runs for the registered instance only, in its Awake.
    virtual void SingletonAwake() {}

    void Awake() final {
        T* self = static_cast<T*>(this);
        SingletonSlot<T>& slot = SingletonSlotOf<T>();
        if (!slot.instance) {
            slot.instance = self;
            slot.instantiated = true;
        } else if (slot.instance.Get() != self) {
            engine::Log::Warning("Singleton " + TypeName<T>() + " is already exists.");
            Destroy(this);
            return;
        }
        SingletonAwake();
    }

    void OnDestroy() override {
        // Refs are already empty here, so compare identities.
        SingletonSlot<T>& slot = SingletonSlotOf<T>();
        if (slot.instance.GetId() == GetId()) {
            slot.instance = nullptr;
            slot.instantiated = false;
        }
    }
};

}  // namespace game
