// Event names of the log-server protocol under their protocol constants. Each name is declared by its
// message class (`kEvent`); these only give it the constant's name.
#pragma once

#include <string_view>

#include "game/services/logserver/LogMessages.h"

namespace game {

// Gathers the protocol's event names as compile-time constants, each an alias of the kEvent in the
// message class of the matching name. The text itself lives in those classes, so a name changed
// there changes here too and the two cannot drift apart. There is no state and no code to run, and
// an alias whose class has no kEvent usable at compile time does not build.
struct CoreEvents {
    static constexpr std::string_view CS_INIT_SESSION = CSInitSession::kEvent;
    static constexpr std::string_view SC_INIT_SESSION = SCInitSession::kEvent;
    // This one stands without a CS_ partner in the list, just as the level, in-app and resource
    // logs have no SC_ reply.
    static constexpr std::string_view SC_CLIENT_CONFIG = SCClientConfig::kEvent;
    static constexpr std::string_view CS_LEVEL_LOG = CSLevelLog::kEvent;
    static constexpr std::string_view CS_INAPP_LOG = CSInAppLog::kEvent;
    static constexpr std::string_view CS_RESOURCE_LOG = CSResourceLog::kEvent;
    static constexpr std::string_view CS_AD_LOG = CSAdLog::kEvent;
    static constexpr std::string_view SC_AD_LOG = SCAdLog::kEvent;
    static constexpr std::string_view CS_UPDATE_AD_LOG = CSUpdateAdLog::kEvent;
    static constexpr std::string_view SC_UPDATE_AD_LOG = SCUpdateAdLog::kEvent;
    static constexpr std::string_view CS_SESSION_MODE_LOG = CSSessionModeLog::kEvent;
    static constexpr std::string_view SC_SESSION_MODE_LOG = SCSessionModeLog::kEvent;
    static constexpr std::string_view CS_LOAD_GAME_LOG = CSLoadGameLog::kEvent;
    static constexpr std::string_view SC_LOAD_GAME_LOG = SCLoadGameLog::kEvent;
    static constexpr std::string_view CS_FORCE_UPDATE_VERSION = CSForceUpdateVersion::kEvent;
    static constexpr std::string_view SC_FORCE_UPDATE_VERSION = SCForceUpdateVersion::kEvent;
    static constexpr std::string_view CS_FORCE_CLOSE = CSForceClose::kEvent;
    static constexpr std::string_view SC_FORCE_CLOSE = SCForceClose::kEvent;
    static constexpr std::string_view SC_SUBSCRIBE_TOPIC = SCSubscribeTopic::kEvent;
    static constexpr std::string_view CS_SUBSCRIBE_TOPIC_RSP = CSSubscribeTopicRsp::kEvent;
};

}  // namespace game
