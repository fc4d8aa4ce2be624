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
        if (!_instance) _instance = FindOrCreateSingleton<T>("");
        return _instance.Get();
    }

protected:
    /// Runs for the surviving instance only, in its Awake.
    virtual void SingletonAwake() {}

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            engine::GameObject::DontDestroyOnLoad(&gameObject());
            SingletonAwake();
        } else if (_instance.Get() != self) {
            engine::GameObject::Destroy(&gameObject());
        }
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
