#include "adapters/DesktopServices.h"

namespace game {

DesktopServices::DesktopServices(const Settings& settings, const std::filesystem::path& dataDir,
                                 SimulatedFill adFill)
    : analytics(dataDir / "analytics.jsonl"),
      ads(SimulatedAdMediation::Options{.fill = adFill}),
      remoteConfig(settings.remoteConfigFile),
      logServerAddress_(settings.logServer) {}

GameServices DesktopServices::Bundle() {
    return {.ads = &ads,
            .attribution = &attribution,
            .analytics = &analytics,
            .dependencies = &serviceDependencies,
            .remoteConfig = &remoteConfig,
            .push = &push,
            .social = &social,
            .advertisingId = &advertisingId,
            .logServerAddress = logServerAddress_};
}

}  // namespace game
