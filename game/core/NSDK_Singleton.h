// Singleton where the last instance created wins, without a duplicate check.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonLookup.h"

namespace game {

template <class T>
class NSDK_Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = FindOrCreateSingleton<T>("");
        return _instance.Get();
    }

protected:
    virtual void SingletonAwake() {}
    void Awake() final {
        _instance = static_cast<T*>(this);
        SingletonAwake();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
