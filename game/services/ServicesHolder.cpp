/*
 * Keeps one services bundle on an object that survives scene changes, and answers with an empty
 * bundle when there is no holder.
 */
#include "game/services/ServicesHolder.h"

namespace game {

ServicesHolder* ServicesHolder::AddToScene(const GameServices& services) {
    ServicesHolder* holder = existing();
    if (!holder) {
        engine::GameObject* go = engine::GameObject::Create("Services");
        engine::GameObject::DontDestroyOnLoad(go);
        holder = go->AddComponent<ServicesHolder>();
    }
    holder->services_ = services;
    return holder;
}

const GameServices& ServicesHolder::Current() {
    static const GameServices none;
    // The engine check comes first so that no holder is looked up without an engine.
    const ServicesHolder* holder = engine::Engine::Exists() ? existing() : nullptr;
    return holder ? holder->services_ : none;
}

}  // namespace game
