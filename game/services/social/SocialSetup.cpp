/*
 * Passes the address of the caller's SDK on construction and null on destruction, and separately
 * creates the scene object that carries SocialInit.
 */
#include "game/services/social/SocialSetup.h"

#include "engine/core/GameObject.h"
#include "game/services/social/SocialInit.h"

namespace game {

SocialSetup::SocialSetup(ISocialSdk& sdk) {
    SocialInit::SetSdk(&sdk);
}

SocialSetup::~SocialSetup() {
    SocialInit::SetSdk(nullptr);
}

void SocialSetup::AddToScene() {
    engine::GameObject::Create("SocialInit")->AddComponent<SocialInit>();
}

}  // namespace game
