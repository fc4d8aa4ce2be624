// Store link and the version checks driven by the remote configuration.
#pragma once

#include <string>

namespace game {

class AppHelper {
public:
    /// The store page of this game: the store address pattern setting with the package identifier.
    static std::string GetAppUrl();
    /// A newer version than the running one is published (remote "Versioning").
    static bool IsNewVersion();
    /// The running version is the one under store review (remote "Blood_Object").
    static bool IsReviewVersion();

    /// The store address pattern (a setting), set at start-up of each run.
    static void SetStoreUrlPattern(std::string pattern) { StoreUrl().pattern = std::move(pattern); }

private:
    struct StoreAddress {
        std::string pattern;
    };
    static StoreAddress& StoreUrl();
};

}  // namespace game
