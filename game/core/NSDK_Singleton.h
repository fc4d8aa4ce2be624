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
        engine::Ref<T>& instance = SingletonSlotOf<T>().instance;
        if (!instance) instance = FindOrCreateSingleton<T>("");
        return instance.Get();
    }

protected:
    virtual void SingletonAwake() {}
    void Awake() final {
        SingletonSlotOf<T>().instance = static_cast<T*>(this);
        SingletonAwake();
    }
};

}  // namespace game
