#include "game/services/social/SocialInit.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace game {

void SocialInit::Start() {
    InitializeSocial();
}

void SocialInit::InitializeSocial() {
    if (sdk_ && sdk_->IsInitialized()) {
        OnInitSocialComplete();
        return;
    }
    if (!sdk_) {
        OnInitSocialComplete();  // reports the failure
        return;
    }
    const engine::Ref<SocialInit> self(this);
    try {
        sdk_->Init(
            [self] {
                // The SDK may answer on its own thread, and this object may be gone by then.
                engine::Engine::Get().MainThread().Post([self] {
                    if (SocialInit* social = self.Get()) social->OnInitSocialComplete();
                });
            },
            [](bool /*isGameShown*/) {});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Social SDK initialisation threw: ") + e.what());
        OnInitSocialComplete();
    }
}

void SocialInit::OnInitSocialComplete() {
    if (sdk_ && sdk_->IsInitialized()) {
        sdk_->ActivateApp();
        onInitialized.Invoke();
    } else {
        engine::Log::Info("Failed to Initialize the Social SDK");
    }
}

}  // namespace game
