#include "game/scenes/AdsSetup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/ui/framework/FadePanel.h"

namespace game {
namespace {
// The banner hook of the newest manager; a rebuilt start-up scene (a test, a new engine) replaces it.
int g_bannerHook = 0;
}  // namespace

AdsManager* BuildAdsManager(const Settings& settings) {
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    manager->appKeyAndroid = settings.adAppKeyAndroid;
    manager->appKeyIos = settings.adAppKeyIOS;

    if (g_bannerHook) FadePanel::onFirstSceneShown.Remove(g_bannerHook);
    engine::Ref<AdsManager> ref = manager;
    g_bannerHook = FadePanel::onFirstSceneShown.Add([ref] {
        // Once per process: the hook takes itself off before asking.
        FadePanel::onFirstSceneShown.Remove(g_bannerHook);
        g_bannerHook = 0;
        if (ref) ref->RequestBanner();
    });
    return manager;
}

}  // namespace game
