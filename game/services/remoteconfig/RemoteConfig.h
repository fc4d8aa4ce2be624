// The remote values the game reads, with their coded defaults, and the signal that they are ready.
#pragma once

#include <cstdint>
#include <tuple>

#include "game/core/RecordField.h"
#include "game/services/remoteconfig/RemoteConfigRecords.h"
#include "game/services/remoteconfig/RemoteConfigSDK.h"

namespace game {

class RemoteConfig : public RemoteConfigSDK<RemoteConfig> {
public:
    InterAdConfigs Inter_Ad_Configs;
    BloodObject Blood_Object;
    VersioningRemoteData Versioning;
    int32_t ForceUpdate = 0;

    /// The remote keys, one per field, each named like its field; merged in this order.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"Inter_Ad_Configs", &RemoteConfig::Inter_Ad_Configs},
            Field{"Blood_Object", &RemoteConfig::Blood_Object},
            Field{"Versioning", &RemoteConfig::Versioning},
            Field{"ForceUpdate", &RemoteConfig::ForceUpdate},
        };
    }

    /// Announces readiness once per fetch: the catalogue finishes its set-up on this signal.
    void EndLoad(bool isNew = false) override;

protected:
    /// Fetches as soon as the stored records are loaded.
    void SingletonAwake() override;
    void OnDestroy() override;

private:
    int dataLoadedToken_ = 0;
};

}  // namespace game
