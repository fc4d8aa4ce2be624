// Event names of the log-server protocol. Client messages start with "cs_", server messages with "sc_".
#pragma once

#include <string_view>

namespace game {

// Holds the event names as compile-time text that senders and handlers can share. The values are
// what travels over the connection, so changing one breaks the match with the server, while
// renaming a constant does not.
struct CoreEvents {
    static constexpr std::string_view CS_INIT_SESSION = "cs_init_session";
    static constexpr std::string_view SC_INIT_SESSION = "sc_init_session";
    // Has no cs_ counterpart here; the switches in LogConfig follow what it says.
    static constexpr std::string_view SC_CLIENT_CONFIG = "sc_client_config";
    // The level, in-app and resource logs have no sc_ counterpart, unlike the ad, session mode and
    // load game logs below.
    static constexpr std::string_view CS_LEVEL_LOG = "cs_level_log";
    static constexpr std::string_view CS_INAPP_LOG = "cs_inapp_log";
    static constexpr std::string_view CS_RESOURCE_LOG = "cs_resource_log";
    static constexpr std::string_view CS_AD_LOG = "cs_ad_log";
    static constexpr std::string_view SC_AD_LOG = "sc_ad_log";
    static constexpr std::string_view CS_UPDATE_AD_LOG = "cs_update_ad_log";
    static constexpr std::string_view SC_UPDATE_AD_LOG = "sc_update_ad_log";
    static constexpr std::string_view CS_SESSION_MODE_LOG = "cs_session_mode_log";
    static constexpr std::string_view SC_SESSION_MODE_LOG = "sc_session_mode_log";
    static constexpr std::string_view CS_LOAD_GAME_LOG = "cs_load_game_log";
    static constexpr std::string_view SC_LOAD_GAME_LOG = "sc_load_game_log";
    static constexpr std::string_view CS_FORCE_UPDATE_VERSION = "cs_force_update_version";
    static constexpr std::string_view SC_FORCE_UPDATE_VERSION = "sc_force_update_version";
    static constexpr std::string_view CS_FORCE_CLOSE = "cs_force_close";
    static constexpr std::string_view SC_FORCE_CLOSE = "sc_force_close";
    // Here the order is reversed: the server's message comes first and the client's carries the
    // _rsp ending.
    static constexpr std::string_view SC_SUBSCRIBE_TOPIC = "sc_subscribe_topic";
    static constexpr std::string_view CS_SUBSCRIBE_TOPIC_RSP = "cs_subscribe_topic_rsp";
};

}  // namespace game
