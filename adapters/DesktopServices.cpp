#include "adapters/DesktopServices.h"

#include "game/services/analytics/AnalyticHelper.h"

namespace game {

DesktopServices::DesktopServices(const Settings& settings, const std::filesystem::path& dataDir,
                                 SimulatedFill adFill)
    : analytics(dataDir / "analytics.jsonl"),
      ads(SimulatedAdMediation::Options{.fill = adFill}),
      remoteConfig(settings.remoteConfigFile) {
    AnalyticHelper::SetService(&analytics);
}

DesktopServices::~DesktopServices() {
    AnalyticHelper::SetService(nullptr);
}

}  // namespace game
