// One ad-network instance as the publisher SDK's platform side reports it: which network serves, with
// which placement, and whether it has an ad ready.
#pragma once

#include <string>
#include <utility>

namespace game {

struct AdsInformation {
    std::string Name;  ///< the ad network's name
    bool Available = false;
    std::string Id;      ///< the instance's placement or unit identifier
    std::string Detail;  ///< the instance's configuration, a JSON object as text

    AdsInformation() = default;
    /// `state` 1 means the instance has an ad ready.
    AdsInformation(std::string name, int state, std::string id, std::string detail)
        : Name(std::move(name)), Available(state == 1), Id(std::move(id)), Detail(std::move(detail)) {}
};

}  // namespace game
