// Keeps its object alive across scene changes.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class DontDestroyOnload : public engine::Component {
protected:
    void Awake() override { engine::GameObject::DontDestroyOnLoad(&gameObject()); }
};

}  // namespace game
