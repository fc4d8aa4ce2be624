/*
 * Turns the platform's mediation text into AdsInformation entries and picks the first one that is
 * available. The public getters go through Read, which fetches the text for one ad kind and hands
 * it to Parse; Parse cuts it into entries and ParseEntry builds each of them. Nothing is cached,
 * so each getter call asks the platform again. Failures in the platform call or in a single entry
 * end as warnings in the log: the first gives nullopt, the second only a shorter list.
 */
#include "game/services/ads/MediationInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "game/services/ServicesHolder.h"
#include "game/services/ads/IAdMediation.h"

namespace game {
namespace {

// Any kind other than RewardedVideo maps to the interstitial method. Parse also puts this name in
// front of its warnings.
constexpr std::string_view MethodName(AdsType kind) {
    return kind == AdsType::RewardedVideo ? "GetAdsInformation" : "GetInterstitialInformation";
}

/// Splits on `separator`, dropping empty pieces (so doubled separators do not make empty fields).
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separator) {
    // The pieces are views into `text`, so they are valid only while the caller's buffer lives.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // After the last piece `end` is the text size, so this step moves `start` past it and ends
        // the loop. "a~~~~~~b" gives "a" and "b": an empty field vanishes and the later ones move
        // up one place.
        start = end + separator.size();
    }
    return pieces;
}

std::string_view Trim(std::string_view s) {
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool IsBlank(std::string_view s) {
    return Trim(s).empty();
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it can't use, so the `end` test is what rejects
    // "12a". An overflowing number sets `ec`, and blank text is refused too.
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

/// A JSON value as an identifier: strings as they are, numbers in their text form, anything else empty.
std::string IdText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

/// The next unused instance of the kind's first demand group, if the configuration lists one.
std::string InstanceFromMap(const nlohmann::json& config, AdsType kind, size_t& k) {
    const char* group = kind == AdsType::RewardedVideo ? "rewardedVideo" : "interstitial";
    const nlohmann::json* node = &config;
    // Walks down one key at a time. A missing level or one that is not an object ends the search
    // with an empty id, which ParseEntry later turns into "default".
    for (const char* key : {"controllerConfig", "instancesMap", group}) {
        if (!node->is_object()) return {};
        auto it = node->find(key);
        if (it == node->end()) return {};
        node = &*it;
    }
    if (!node->is_array() || node->empty() || !(*node)[0].is_object()) return {};
    auto instances = (*node)[0].find("instances");
    if (instances == (*node)[0].end() || !instances->is_array() || k >= instances->size()) return {};
    // `k` moves on only when an instance is taken. If two entries without an id of their own both
    // list [11, 12], the first gets "11" and the second "12"; a third finds `k` at 2, past the
    // end, and gets nothing.
    return IdText((*instances)[k++]);
}

AdsInformation ParseEntry(std::string_view entry, AdsType kind, size_t& k) {
    auto fields = SplitNonEmpty(entry, "~~~");
    if (fields.size() < 4)
        throw std::runtime_error("expected 4 fields, found " + std::to_string(fields.size()));
    // The index is only checked, not kept; a bad one rejects the entry. An unreadable state is
    // milder: it becomes -1 and the entry stays.
    if (!ParseInt(fields[0]))
        throw std::runtime_error("index \"" + std::string(fields[0]) + "\" is not an integer");
    std::string name(fields[1]);
    int state = ParseInt(fields[2]).value_or(-1);
    std::string detail(fields[3]);
    nlohmann::json config = nlohmann::json::parse(detail);  // throws on broken JSON: the entry is skipped
    if (!config.is_object()) throw std::runtime_error("instance configuration is not a JSON object");

    std::string id;
    // The first key present wins, even when its value is blank or not an id. The search then moves
    // to the instance map, not to the remaining keys.
    for (const char* key : {"placementId", "PlacementId", "adUnitId", "zoneId", "unitId"}) {
        auto it = config.find(key);
        if (it != config.end()) {
            id = IdText(*it);
            break;
        }
    }
    if (IsBlank(id)) id = InstanceFromMap(config, kind, k);
    if (IsBlank(id)) id = "default";
    return AdsInformation(std::move(name), state, std::move(id), std::move(detail));
}

std::optional<AdsInformation> FirstAvailable(const std::optional<std::vector<AdsInformation>>& all) {
    if (!all) return std::nullopt;
    // No text, an empty list and a list with nothing available all give nullopt. The result is a
    // copy, since the callers pass a temporary list.
    auto it = std::find_if(all->begin(), all->end(), [](const AdsInformation& a) { return a.Available; });
    if (it == all->end()) return std::nullopt;
    return *it;
}

}  // namespace

std::optional<std::vector<AdsInformation>> MediationInfo::Parse(std::string_view text, AdsType kind) {
    if (text.empty()) return std::nullopt;
    std::vector<AdsInformation> entries;
    size_t k = 0;  // the instance map is walked afresh for every text
    for (std::string_view entry : SplitNonEmpty(text, "$$$")) {
        // The try sits inside the loop so that a broken entry costs only itself. ParseEntry makes
        // its checks before it touches `k`, so an entry they reject uses up no instance.
        try {
            entries.push_back(ParseEntry(entry, kind, k));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string(MethodName(kind)) + ": " + e.what());
        }
    }
    // Text holding only separators gives an empty list here, not nullopt.
    return entries;
}

std::optional<std::vector<AdsInformation>> MediationInfo::Read(AdsType kind) {
    IAdMediation* mediation = ServicesHolder::Current().ads;
    if (!mediation) return std::nullopt;
    std::string text;
    // A missing platform class or method shows up as an exception; it is turned into nullopt so
    // that callers handle it like a missing SDK.
    try {
        text = mediation->CallPlatformStatic(kPlatformClass, MethodName(kind));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("MediationInfo: ") + e.what());
        return std::nullopt;
    }
    return Parse(text, kind);
}

std::optional<std::vector<AdsInformation>> MediationInfo::GetAdsInformation() {
    return Read(AdsType::RewardedVideo);
}

std::optional<std::vector<AdsInformation>> MediationInfo::GetInterstitialInformation() {
    return Read(AdsType::Interstitial);
}

std::optional<AdsInformation> MediationInfo::GetAvailableAdsInformation() {
    return FirstAvailable(GetAdsInformation());
}

std::optional<AdsInformation> MediationInfo::GetAvailableInterstitialInformation() {
    return FirstAvailable(GetInterstitialInformation());
}

}  // namespace game
