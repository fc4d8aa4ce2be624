// Singleton where the newest instance wins: each new one removes the older ones' objects. Each stage
// scene brings its own session manager, which replaces the one of the scene before.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/SingletonLookup.h"
#include "game/core/TypeName.h"

namespace game {

template <class T>
class NSDK_PersistentHumbleSingleton : public engine::Component {
public:
    static T* Instance() {
        // Created on demand it would be hidden from the editor's hierarchy; ours has no editor, so it is
        // an ordinary object with a telling name.
        engine::Ref<T>& instance = SingletonSlotOf<T>().instance;
        if (!instance) instance = FindOrCreateSingleton<T>("(hidden) " + TypeName<T>());
        return instance.Get();
    }
    /// The live instance, never created; nullptr when there is none. No search is needed: each instance
    /// takes the slot in its Awake and removes every other, so an instance that is not in the slot has not
    /// woken, and a search among the loaded objects could not find it either (it is inactive). Callers ask
    /// every frame, and between levels there is none to find.
    static T* Existing() { return SingletonSlotOf<T>().instance.Get(); }

    float InitializationTime = 0;

protected:
    virtual void SingletonAwake() {}

    void Awake() final {
        InitializationTime = static_cast<float>(engine::Time::realtimeSinceStartup());
        SingletonSlot<T>& slot = SingletonSlotOf<T>();
        creationOrder_ = ++slot.created;
        // A child (a level placed under its session manager) lives as long as its parent does.
        if (!transform().GetParent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
        for (T* other : engine::FindObjectsOfType<T>(true))
            if (other != this && other->creationOrder_ < creationOrder_)
                engine::GameObject::Destroy(&other->gameObject());
        if (!slot.instance) slot.instance = static_cast<T*>(this);
        SingletonAwake();
    }

private:
    // Two instances created in the same frame share a time, and the float rounds to ~1 ms after a few
    // hours; the order of creation always tells which is newer, and is the same in every run.
    uint64_t creationOrder_ = 0;
};

}  // namespace game
