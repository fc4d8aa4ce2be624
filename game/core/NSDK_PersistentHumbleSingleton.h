// Singleton where the newest instance wins: each new one removes the older ones' objects. Each stage
// scene brings its own session manager, which replaces the one of the scene before.
#pragma once

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonLookup.h"
#include "game/core/TypeName.h"

namespace game {

/// Seconds since the process started, from a monotonic clock: two instances created in the same frame
/// still get different times, so "newest" is always decidable.
double SecondsSinceProcessStart();

template <class T>
class NSDK_PersistentHumbleSingleton : public engine::Component {
public:
    static T* Instance() {
        // Created on demand it would be hidden from the editor's hierarchy; ours has no editor, so it is
        // an ordinary object with a telling name.
        if (!_instance) _instance = FindOrCreateSingleton<T>("(hidden) " + TypeName<T>());
        return _instance.Get();
    }

    float InitializationTime = 0;

protected:
    virtual void SingletonAwake() {}

    void Awake() final {
        InitializationTime = static_cast<float>(SecondsSinceProcessStart());
        exactTime_ = SecondsSinceProcessStart();
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        for (T* other : engine::FindObjectsOfType<T>(true))
            if (other != this && other->exactTime_ < exactTime_)
                engine::GameObject::Destroy(&other->gameObject());
        if (!_instance) _instance = static_cast<T*>(this);
        SingletonAwake();
    }

private:
    double exactTime_ = 0;  // the float field rounds to ~1 ms after a few hours; compare this instead
    static inline engine::Ref<T> _instance;
};

}  // namespace game
