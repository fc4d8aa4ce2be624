// The remote values the game reads, with their coded defaults, and the signal that they are ready.
#pragma once

#include "engine/core/Event.h"
#include "game/core/FastSingleton.h"
#include "game/services/remoteconfig/RemoteConfigRecords.h"

namespace game {

class RemoteConfig : public FastSingleton<RemoteConfig> {
public:
    InterAdConfigs Inter_Ad_Configs;
    BloodObject Blood_Object;
    VersioningRemoteData Versioning;
    int32_t ForceUpdate = 0;

    /// Raised once per fetch, after the values are in place (also when the fetch failed).
    engine::Event<> onLoaded;
    bool loaded = false;

    /// Announces readiness once: the catalogue finishes its set-up on this signal.
    virtual void EndLoad(bool isNew = false);
};

}  // namespace game
