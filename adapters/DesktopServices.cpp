#include "adapters/DesktopServices.h"

namespace game {

DesktopServices::DesktopServices(const Settings& settings, const std::filesystem::path& dataDir,
                                 SimulatedFill adFill, uint64_t seed)
    : simulation(seed),
      analytics(dataDir / "analytics.jsonl", &simulation),
      ads(SimulatedAdMediation::Options{.fill = adFill,
                                        .seed = static_cast<uint32_t>(simulation.Stream("ads")())}),
      remoteConfig(settings.remoteConfigFile, &simulation),
      logServerAddress_(settings.logServer) {}

void DesktopServices::AddSystemsTo(engine::Engine& engine) {
    engine.AddSystem(&simulation);
    engine.AddSystem(&ads);
}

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
