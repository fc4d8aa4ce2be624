/*
 * Keeps the list of enemies below the level's root and turns its changes into the on-screen count
 * and the end of the level. The list is filled once on awakening and shrinks with each reported
 * death; the death that empties it either fades to Home or completes the session. The
 * closest-enemy search reads the same list and passes over references whose enemy no longer
 * exists.
 */
#include "game/gameplay/LevelController.h"

#include "engine/nav/components/NavMeshSurface.h"
#include "game/catalogue/GameConfigs.h"
#include "game/core/Define.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/IGamePanel.h"
#include "game/gameplay/OnGameManager.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void LevelController::SingletonAwake() {
    enemies.clear();
    for (Enemy* e : gameObject().GetComponentsInChildren<Enemy>())
        enemies.emplace_back(e);
    if (auto* surface = GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
    if (IGamePanel* panel = GameplayHud::Find<IGamePanel>())
        panel->UpdateCountZombieText(static_cast<int>(enemies.size()), -10000);
}

engine::GameObject* LevelController::GetClosestEnemy() const {
    const PlayerController* player = PlayerController::existing();
    Enemy* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : enemies) {
        Enemy* e = ref.Get();
        if (!e) continue;
        // Without a player each distance is 0, so the first live enemy is returned.
        const float d =
            player ? Distance(e->transform().GetPosition(), player->transform().GetPosition()) : 0;
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

void LevelController::RemoveEnemyWhenDestroy(Enemy* e) {
    const engine::Ref<Enemy> gone(e);
    std::erase_if(enemies, [&gone](const engine::Ref<Enemy>& r) { return r.GetId() == gone.GetId(); });
    if (IGamePanel* panel = GameplayHud::Find<IGamePanel>())
        panel->UpdateCountZombieText(static_cast<int>(enemies.size()), 0);
    if (!enemies.empty()) return;
    // A trial level returns before the session is touched, so stored progress does not advance.
    if (GameConfigs::instance()->isTryLevel) {
        if (FadeOutInScene) FadeOutInScene(std::string(Define::SCENE_NAME::Home), [] {});
        return;
    }
    OnGameManager* session = OnGameManager::Instance();
    if (!session || session->game_State == GAME_STATE::GAME_COMPLETE ||
        session->game_State == GAME_STATE::GAME_OVER)
        return;
    // Set before the call because GameCompleted neither checks nor sets the state: a repeated
    // report would otherwise advance the progress twice.
    session->game_State = GAME_STATE::GAME_COMPLETE;
    session->GameCompleted();
}

}  // namespace game
