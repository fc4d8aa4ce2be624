// Singleton whose first instance lives for the whole run; later copies (from scenes loaded again)
// remove their whole object.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonLookup.h"

namespace game {

template <class T>
class NSDK_PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        engine::Ref<T>& instance = SingletonSlotOf<T>().instance;
        if (!instance) instance = FindOrCreateSingleton<T>("");
        return instance.Get();
    }
    /// The live instance, found among the loaded objects but never created; nullptr when there is none.
    static T* Existing() { return FindExistingSingleton<T>(); }

protected:
    /// Runs for the surviving instance only, in its Awake.
    virtual void SingletonAwake() {}

    void Awake() final {
        T* self = static_cast<T*>(this);
        engine::Ref<T>& instance = SingletonSlotOf<T>().instance;
        if (!instance) {
            instance = self;
            engine::GameObject::DontDestroyOnLoad(&gameObject());
            SingletonAwake();
        } else if (instance.Get() != self) {
            engine::GameObject::Destroy(&gameObject());
        }
    }
};

}  // namespace game
