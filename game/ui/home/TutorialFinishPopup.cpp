/*
 * Handles the tutorial's close button: it plays the click, sets the stored progress to zero,
 * starts the fade to the home scene and hides the popup.
 */
#include "game/ui/home/TutorialFinishPopup.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/core/Define.h"
#include "game/services/audio/SoundManager.h"
#include "game/ui/framework/FadePanel.h"

namespace game {

void TutorialFinishPopup::OnButtonCloseClick() {
    SoundManager::instance()->PlayGameButton();
    // Bound by reference, so the zeros below land in the record itself.
    OnGameData& progress = DataManager::Progress();
    progress.CurrentLevel = 0;
    progress.CurrentLevelOnStage = 0;
    progress.ClearedMaxLevel = 0;
    progress.CurrentStage = 0;
    progress.ClearedLevel = 0;
    FadePanel::instance()->FadeOutInScene(std::string(Define::SCENE_NAME::Home), [] {});
    // The sound has played: the hide is silent.
    Hide(false);
}

}  // namespace game
