// What every singleton base shares: where its instance is kept (in the run's context, so a new engine
// starts without one) and the lookup its accessor falls back on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameContext.h"

namespace game {

/// The registered instance of singleton class T for this run. The reference reads empty once its object
/// is destroyed, so a scene singleton goes with its scene and a persistent one lasts the run.
template <class T>
struct SingletonSlot {
    engine::Ref<T> instance;
    /// FastSingleton's "found once, no further checks" flag.
    bool instantiated = false;
    /// NSDK_PersistentHumbleSingleton: how many instances were created in this run (the newest wins).
    uint64_t created = 0;
};

template <class T>
SingletonSlot<T>& SingletonSlotOf() {
    return GameContext<SingletonSlot<T>>();
}

/// The registered instance of T, or the live one found among the loaded objects (and registered) when
/// none is; never created. A caller asking every frame pays for the search only while there is none.
template <class T>
T* FindExistingSingleton() {
    engine::Ref<T>& instance = SingletonSlotOf<T>().instance;
    if (!instance) instance = engine::FindObjectOfType<T>();
    return instance.Get();
}

template <class T>
T* FindOrCreateSingleton(const std::string& objectName) {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    return engine::GameObject::Create(objectName)->template AddComponent<T>();
}

}  // namespace game
