#include "adapters/FileAttribution.h"

#include <exception>

#include "engine/base/Log.h"

namespace game {

void FileAttribution::TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    std::vector<AnalyticsParameter> params;
    for (const auto& [key, value] : values)
        params.push_back({key, value});
    try {
        file_.LogMarked("attribution", name, params);
    } catch (const std::exception& e) {
        // An attribution event is worth a log line, never a failure of the ad that caused it.
        engine::Log::Warning(std::string("Attribution event ") + name + " not written: " + e.what());
    }
}

}  // namespace game
