#include "game/scenes/AdsSetup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/GameContext.h"
#include "game/ui/framework/FadePanel.h"

namespace game {
namespace {
// The banner hook of the run's newest manager; a rebuilt start-up scene replaces it.
struct BannerHook {
    int token = 0;
};
}  // namespace

AdsManager* BuildAdsManager(const Settings& settings) {
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    manager->appKeyAndroid = settings.adAppKeyAndroid;
    manager->appKeyIos = settings.adAppKeyIOS;

    engine::Event<>& firstSceneShown = FadePanel::onFirstSceneShown();
    int& hook = GameContext<BannerHook>().token;
    if (hook) firstSceneShown.Remove(hook);
    engine::Ref<AdsManager> ref = manager;
    hook = firstSceneShown.Add([ref] {
        // Once per run: the hook takes itself off before asking.
        int& token = GameContext<BannerHook>().token;
        FadePanel::onFirstSceneShown().Remove(token);
        token = 0;
        if (ref) ref->RequestBanner();
    });
    return manager;
}

}  // namespace game
