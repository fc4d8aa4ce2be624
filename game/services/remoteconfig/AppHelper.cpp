/*
 * Compares the running application version with values read from RemoteConfig at each call, and
 * builds the store link from the package identifier and a pattern that is empty until
 * SetStoreUrlPattern runs.
 */
#include "game/services/remoteconfig/AppHelper.h"

#include "engine/platform/Application.h"
#include "game/services/remoteconfig/RemoteConfig.h"
#include "game/util/AppVersion.h"

namespace game {

std::string AppHelper::GetAppUrl() {
    return AppVersion::FormatStoreUrl(storeUrlPattern_, engine::Application::identifier());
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
