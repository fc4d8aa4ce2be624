// Start-up wiring of the social-network SDK: the SDK for this object's lifetime, and the scene object.
#pragma once

#include "game/services/social/ISocialSdk.h"

namespace game {

class SocialSetup {
public:
    /// SocialInit talks to `sdk` until this object is destroyed; `sdk` must outlive it.
    explicit SocialSetup(ISocialSdk& sdk);
    ~SocialSetup();
    SocialSetup(const SocialSetup&) = delete;
    SocialSetup& operator=(const SocialSetup&) = delete;

    /// Adds the "SocialInit" object to the scene being built (the start-up scene); it initialises the SDK
    /// on its first frame.
    static void AddToScene();
};

}  // namespace game
