// Brings the social-network SDK up when the start-up scene starts and reports the app activation.
#pragma once

#include "engine/core/Event.h"
#include "game/core/FastSingleton.h"
#include "game/services/social/ISocialSdk.h"

namespace game {

class SocialInit : public FastSingleton<SocialInit> {
public:
    /// Raised after the SDK initialised successfully (nobody in the game listens yet).
    engine::Event<> onInitialized;

    /// Initialises the SDK unless it already is; either way OnInitSocialComplete follows.
    void InitializeSocial();
    /// Main thread: reports the activation and raises onInitialized when the SDK is up, else logs.
    void OnInitSocialComplete();

    /// The SDK this component talks to: the services bundle's social SDK (none: initialisation fails with
    /// a log line).
    static ISocialSdk* Sdk();

protected:
    void Start() override;
};

}  // namespace game
