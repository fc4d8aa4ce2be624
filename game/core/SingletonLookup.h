// The lookup every singleton accessor shares: the live component of type T in the loaded scenes, or a
// new object with a T when there is none.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

template <class T>
T* FindOrCreateSingleton(const std::string& objectName) {
    if (T* found = engine::FindObjectOfType<T>()) return found;
    return engine::GameObject::Create(objectName)->template AddComponent<T>();
}

}  // namespace game
