/*
 * Covers the screen while one scene replaces another. FadeOutInScene shows the canvas and starts
 * FadeOut, which loads the scene and fills the bar, then hands over to FadeIn, which runs the
 * caller's action. The cover stays up until ActiveScene is called; LiftForgottenCover does that
 * itself after a timeout. The counter fades_ ties each such timeout to its own fade.
 */
#include "game/ui/framework/FadePanel.h"

#include "engine/base/Log.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameContext.h"
#include "game/services/remoteconfig/AppHelper.h"
#include "game/ui/framework/UIHelper.h"

namespace game {

engine::Event<>& FadePanel::onFirstSceneShown() {
    return GameContext<RunEvents>().firstSceneShown;
}

void FadePanel::SingletonAwake() {
    // The panel has to outlive the scene change it drives, since its coroutines continue in the
    // new scene.
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    SetAnimPlayer();
}

void FadePanel::SetAnimPlayer() {
    if (!animator) return;
    animator->SetBool("useGun", false);
    animator->SetBool("RunSword", false);  // "Run" + the first weapon type
}

float FadePanel::Progress() const {
    return progressbar ? progressbar->fillAmount() : 0.0f;
}

void FadePanel::SetProgress(float fill) {
    if (progressbar) progressbar->SetFillAmount(fill);
}

void FadePanel::FadeOutInScene(const std::string& scene, std::function<void()> action) {
    ++fades_;
    if (!engine::SceneManager::Exists(scene)) {
        // The load would never end and the cover never lift: the player stays where they are.
        engine::Log::Error("FadePanel: no scene '" + scene + "' to load; staying in this one");
        return;
    }
    if (canvas) canvas->SetActive(true);
    StartCoroutine(FadeOut(scene, std::move(action)));
}

void FadePanel::ActiveScene() {
    if (canvas) canvas->SetActive(false);
}

// The parameters are taken by value because the coroutine outlives the caller's arguments.
engine::Routine FadePanel::FadeOut(std::string scene, std::function<void()> action) {
    if (canvas) canvas->SetActive(true);
    SetAnimPlayer();
    auto load = engine::SceneManager::LoadSceneAsync(scene);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (load->progress >= 0.9f) load->allowSceneActivation = true;
        // Loading fills only the first half of the bar: progress 0.9 shows as 0.45.
        SetProgress(load->progress * 0.5f);
        co_await engine::WaitForNextFrame{};
    }
    // However fast the load was, the bar runs to full over about a second of physics steps.
    float timer = 1.0f;
    do {
        timer -= engine::Time::fixedDeltaTime();
        SetProgress(Progress() + engine::Time::fixedDeltaTime());
        co_await engine::WaitForFixedUpdate{};
    } while (timer > 0);
    SetProgress(1);
    co_await engine::WaitForSeconds{0.5f};
    StartCoroutine(FadeIn(std::move(action)));
}

engine::Routine FadePanel::FadeIn(std::function<void()> action) {
    co_await engine::WaitForFixedUpdate{};
    // Started before the action, so it captures this fade's number even if the action begins
    // another fade.
    StartCoroutine(LiftForgottenCover(fades_, engine::SceneManager::GetActiveScene().GetName()));
    if (action) action();
    // The announcement and the version check happen only on this panel's first fade.
    if (!isLoad) {
        onFirstSceneShown().Invoke();
        if (AppHelper::IsNewVersion()) UIHelper::ShowPopUp("UpdatePopup");
        isLoad = true;
    }
}

engine::Routine FadePanel::LiftForgottenCover(int fade, std::string scene) {
    co_await engine::WaitForSecondsRealtime{kCoverTimeout};
    // A newer fade owns the cover and has its own timeout, so this one gives up.
    if (fade != fades_ || !canvas || !canvas->IsActiveSelf()) co_return;
    engine::Log::Error("FadePanel: scene '" + scene + "' did not lift the loading screen within " +
                       std::to_string(static_cast<int>(kCoverTimeout)) + " s; lifting it");
    ActiveScene();
}

}  // namespace game
