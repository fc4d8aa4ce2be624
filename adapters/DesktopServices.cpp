#include "adapters/DesktopServices.h"

#include "game/services/analytics/AnalyticHelper.h"

namespace game {

DesktopServices::DesktopServices(const Settings& settings, const std::filesystem::path& dataDir)
    : analytics(dataDir / "analytics.jsonl"), remoteConfig(settings.remoteConfigFile) {
    AnalyticHelper::SetService(&analytics);
}

DesktopServices::~DesktopServices() { AnalyticHelper::SetService(nullptr); }

}  // namespace game
