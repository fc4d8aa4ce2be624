/*
 * Lays a JSON object of optional string settings over the values a Settings object already holds,
 * so files applied in turn let the later one win key by key. The file is read with a size cap,
 * parsed, then matched against a table of key names and member pointers.
 */
#include "game/content/Settings.h"

#include <nlohmann/json.hpp>

#include "game/content/ContentFile.h"

namespace game {
namespace {

// Settings are a few addresses and keys.
constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;

}  // namespace

engine::Result<> Settings::Overlay(const std::filesystem::path& file) {
    using Overlaid = engine::Result<>;
    const ContentFile::Result read = ContentFile::Read(file, kMaxSettingsBytes);
    // Tested ahead of the general read failure, so an absent file is a success that changes
    // nothing.
    if (read.status == ContentFile::Result::Status::Missing) return Overlaid::Of();
    if (!read) return Overlaid::Fail(file.string() + ": cannot be read: " + read.error);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(read.bytes);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        return Overlaid::Fail(file.string() + ": " + e.what());
    }
    // A bare array, number or string is also valid JSON, and parses without an exception.
    if (!doc.is_object()) return Overlaid::Fail(file.string() + ": expected an object of settings");
    std::pair<const char*, std::string*> members[] = {
        {"logServer", &logServer},
        {"storeUrlPattern", &storeUrlPattern},
        {"adAppKeyAndroid", &adAppKeyAndroid},
        {"adAppKeyIOS", &adAppKeyIOS},
        {"adminPassword", &adminPassword},
        {"remoteConfigFile", &remoteConfigFile},
    };
    for (auto [name, target] : members) {
        auto it = doc.find(name);
        // An absent or null key keeps the earlier value; an empty string replaces it.
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) return Overlaid::Fail(file.string() + ": /" + name + ": expected a string");
        *target = it->get<std::string>();
    }
    return Overlaid::Of();
}

}  // namespace game
