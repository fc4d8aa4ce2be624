#include "game/ui/game/GamePanel.h"

#include <string>

#include "game/catalogue/GlobalConfig.h"
#include "game/core/Define.h"
#include "game/gameplay/OnGameManager.h"
#include "game/ui/framework/FadePanel.h"
#include "game/ui/game/ArrowPanel.h"

namespace game {

void GamePanel::SingletonAwake() {
    if (btnHowToPlay) btnHowToPlay->onClick.AddListener([this] { StartGame(); });
}

void GamePanel::Start() {
    if (OnGameManager* session = OnGameManager::Instance()) session->AddSubcriber(this);
}

void GamePanel::StartGame() {
    if (OnGameManager* session = OnGameManager::Instance()) session->GameStart();
}

void GamePanel::ShowPlayButton(bool shown) {
    if (btnHowToPlay) btnHowToPlay->gameObject().SetActive(shown);
}

void GamePanel::GamePrepare() {
    if (ArrowPanel* arrow = ArrowPanel::instance(); arrow->directionArrow)
        arrow->directionArrow->SetActive(false);
    ShowPlayButton(true);
    FadePanel::instance()->ActiveScene();
}

void GamePanel::GameStart() {
    ShowPlayButton(false);
    ArrowPanel::instance()->DeactiveDirectionArrow(0);
}

void GamePanel::GameRevival() {
    ShowPlayButton(true);
}

void GamePanel::GameOver() {
    StartCoroutine(LoadStageAfter(kAfterLossSeconds));
}

void GamePanel::GameCompleted() {
    StartCoroutine(LoadStageAfter(kAfterWinSeconds));
}

engine::Routine GamePanel::LoadStageAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    FadePanel::instance()->FadeOutInScene(
        std::string(Define::SCENE_NAME::Game) + std::to_string(GlobalConfig::GetExactlyLevel()),
        [] { OnGameManager::Instance()->GamePrepare(); });
}

void GamePanel::UpdateCountZombieText(int count, int arrowTimer) {
    if (txtCountZombie) txtCountZombie->text = std::to_string(count);
    ArrowPanel::instance()->DeactiveDirectionArrow(arrowTimer);
}

}  // namespace game
