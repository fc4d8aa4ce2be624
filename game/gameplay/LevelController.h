// The root of a placed level: it knows the level's enemies, shows how many are left, answers which is
// closest to the player and ends the level when the last one dies (a trial level goes home instead).
// The newest level controller wins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/NSDK_PersistentHumbleSingleton.h"

namespace game {

class Enemy;

class LevelController : public NSDK_PersistentHumbleSingleton<LevelController> {
public:
    /// The enemies below the level's root, in hierarchy order, until they die.
    std::vector<engine::Ref<Enemy>> enemies;
    /// The scene fader, which sits above gameplay: whoever builds the level hands it over. A trial
    /// level's last kill fades to "Home" through it.
    std::function<void(const std::string& scene, std::function<void()> action)> FadeOutInScene;

    /// The live enemy nearest to the player (the first one on a tie), or nullptr.
    engine::GameObject* GetClosestEnemy() const;
    /// A dying enemy leaves the list; the last one completes the level (once, and not after game over).
    void RemoveEnemyWhenDestroy(Enemy* e);

protected:
    /// Collects the enemies, shows their count and builds the level's navigation mesh, the walls being
    /// all in place by now.
    void SingletonAwake() override;
};

}  // namespace game
