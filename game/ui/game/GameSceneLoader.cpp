/*
 * Builds the stage scene's name and loads it behind the fader; the session is looked up inside the
 * callback, so the run is prepared by the manager present after the load.
 */
#include "game/ui/game/GameSceneLoader.h"

#include "game/catalogue/GlobalConfig.h"
#include "game/core/Define.h"
#include "game/gameplay/OnGameManager.h"
#include "game/ui/framework/FadePanel.h"

namespace game {

std::string GameSceneLoader::CurrentStageScene() {
    return std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel());
}

void GameSceneLoader::LoadCurrentStage() {
    FadePanel::instance()->FadeOutInScene(CurrentStageScene(), [] {
        if (OnGameManager* session = OnGameManager::Instance()) session->GamePrepare();
    });
}

}  // namespace game
