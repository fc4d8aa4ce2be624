// Wiring of the ad manager into the start-up scene.
#pragma once

#include "game/content/Settings.h"
#include "game/services/ads/AdsManager.h"

namespace game {

/// Creates the long-lived ad manager (call from the Init scene builder, after the services bundle) with the
/// app keys from the settings, and makes the first completed scene change request the top banner, once per
/// process. The manager talks to the bundle's ad-mediation and attribution SDKs.
AdsManager* BuildAdsManager(const Settings& settings);

}  // namespace game
