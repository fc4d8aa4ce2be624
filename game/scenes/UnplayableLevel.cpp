/*
 * Tells the player that a level can't be played: waits for the screen fade to end, shows a
 * message, and moves on once it is closed.
 */
#include "game/scenes/UnplayableLevel.h"

#include "game/gameplay/OnGameManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/framework/MessagePopup.h"
#include "game/ui/framework/UIHelper.h"
#include "game/ui/game/GameSceneLoader.h"

namespace game {

void UnplayableLevel::Start() {
    StartCoroutine(ShowMessageWhenLoaded());
}

engine::Routine UnplayableLevel::ShowMessageWhenLoaded() {
    // A missing fader, or one without a canvas, counts as finished, so the wait can't hang on it.
    co_await engine::WaitUntil{[] {
        const FadePanel* fader = FadePanel::existing();
        return !fader || !fader->canvas || !fader->canvas->IsActiveSelf();
    }};
    UIHelper::ShowMessage(kMessageKey);
    MessagePopup* popup = MessagePopup::instance();
    if (!popup) co_return;
    // Skipping comes before loading, so the stage loads with the session already past this level.
    popup->OnClose = [] {
        if (OnGameManager* session = OnGameManager::Instance()) session->SkipUnplayableLevel();
        GameSceneLoader::LoadCurrentStage();
    };
}

}  // namespace game
