// Wiring of the ad manager into the start-up scene.
#pragma once

#include "game/content/Settings.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/IAdMediation.h"
#include "game/services/ads/IAttribution.h"

namespace game {

/// Creates the long-lived ad manager (call from the Init scene builder) with the app keys from the
/// settings, and makes the first completed scene change request the top banner, once per process.
/// `mediation` and `attribution` must outlive the engine.
AdsManager* BuildAdsManager(IAdMediation& mediation, IAttribution& attribution, const Settings& settings);

}  // namespace game
