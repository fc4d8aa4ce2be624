#include "game/core/GameRandom.h"

namespace game {

GameRandom* GameRandom::AddToScene(uint64_t seed) {
    // The start-up scene built again (the admin reset) carries on with the run's sequence.
    if (GameRandom* running = existing()) return running;
    engine::GameObject* go = engine::GameObject::Create("GameRandom");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* random = go->AddComponent<GameRandom>();
    random->engine_.seed(seed);
    return random;
}

}  // namespace game
