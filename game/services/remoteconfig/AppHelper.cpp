#include "game/services/remoteconfig/AppHelper.h"

#include "engine/platform/Application.h"
#include "game/core/GameContext.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/util/AppVersion.h"

namespace game {

AppHelper::StoreAddress& AppHelper::StoreUrl() {
    return GameContext<StoreAddress>();
}

std::string AppHelper::GetAppUrl() {
    return AppVersion::FormatStoreUrl(StoreUrl().pattern, engine::Application::identifier());
}

bool AppHelper::IsNewVersion() {
    return AppVersion::IsNewer(RemoteConfig::instance()->Versioning.LastVersion,
                               engine::Application::version());
}

bool AppHelper::IsReviewVersion() {
    return AppVersion::IsSame(RemoteConfig::instance()->Blood_Object.VersionCheck,
                              engine::Application::version());
}

}  // namespace game
