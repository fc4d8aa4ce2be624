// Attribution SDK of the desktop build: its events go to the analytics file, marked "attribution", so a
// tester sees them next to the analytics events in the order they happened.
#pragma once

#include "adapters/FileAnalyticsService.h"
#include "game/services/ads/IAttribution.h"

namespace game {

class FileAttribution : public IAttribution {
public:
    /// `file` must outlive this object.
    explicit FileAttribution(FileAnalyticsService& file) : file_(file) {}

    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    FileAnalyticsService& file_;
};

}  // namespace game
