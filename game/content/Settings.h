// Settings that are not game data: addresses, keys and the admin password. Defaults come from
// data/settings.json, overridden by <data dir>/settings.json and then by command-line flags.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace game {

struct Settings {
    std::string logServer;         ///< ws:// or wss:// address of the log server; empty: the client stays off
    std::string storeUrlPattern;   ///< store page address with "{0}" for the package identifier
    std::string adAppKeyAndroid;   ///< secret
    std::string adAppKeyIOS;       ///< secret
    std::string adminPassword;     ///< secret; empty: the admin panel cannot be unlocked
    std::string remoteConfigFile;  ///< JSON file the remote-configuration service serves; empty: none

    /// Overlays the members present in a JSON settings file. A missing file changes nothing; one that
    /// cannot be read (a folder, no permission, too large), a broken one or a member of the wrong type is an
    /// error naming the file and what is wrong.
    engine::Result<> Overlay(const std::filesystem::path& file);

    /// "set" or "not set": what the logs may say about a secret.
    static const char* Presence(const std::string& secret) { return secret.empty() ? "not set" : "set"; }
};

}  // namespace game
