/*
 * Starts the social SDK from the component's Start and leads the possible outcomes to
 * OnInitSocialComplete: SDK already up, no SDK, an answer from Init, or an exception.
 * OnInitSocialComplete asks the SDK for its state again, so the answer from Init only says when to
 * look, not whether it worked. The answer is posted to the main thread, where the activation and
 * the event belong.
 */
#include "game/services/social/SocialInit.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "game/services/ServicesHolder.h"

namespace game {

ISocialSdk* SocialInit::Sdk() {
    return ServicesHolder::Current().social;
}

void SocialInit::Start() {
    InitializeSocial();
}

void SocialInit::InitializeSocial() {
    ISocialSdk* sdk = Sdk();
    if (sdk && sdk->IsInitialized()) {
        OnInitSocialComplete();
        return;
    }
    if (!sdk) {
        OnInitSocialComplete();  // reports the failure
        return;
    }
    const engine::Ref<SocialInit> self(this);
    try {
        sdk->Init(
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
    ISocialSdk* sdk = Sdk();
    // Calling InitializeSocial again with the SDK already up comes straight here, so activation
    // and onInitialized can happen more than once.
    if (sdk && sdk->IsInitialized()) {
        sdk->ActivateApp();
        onInitialized.Invoke();
    } else {
        engine::Log::Info("Failed to Initialize the Social SDK");
    }
}

}  // namespace game
