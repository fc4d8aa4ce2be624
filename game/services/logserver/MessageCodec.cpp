/*
 * Holds the value conversions beneath the header's field walk, plus the masking and dumping of the
 * debug text. Decoding picks a `Convert` overload by the field's declared type, and each overload
 * writes `out` only once the value is known to fit. Encoding picks `ToJson` the same way, while
 * masking works on the already encoded copy, so the message itself is not altered.
 */
#include "game/services/logserver/MessageCodec.h"

#include <cmath>
#include <limits>

#include "engine/net/BoundedJson.h"

namespace game {
namespace {

template <class Int>
bool ToInteger(const nlohmann::json& in, Int& out) {
    // Must come first: the library's `is_number_integer` is also true for unsigned values, and
    // reading a huge one as int64 would wrap. For an int32, 3000000000 exceeds 2147483647 and is
    // refused.
    if (in.is_number_unsigned()) {
        const auto v = in.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.get<int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (in.is_number_float()) {
        const double v = in.get<double>();
        // 2^63 itself does not fit an int64, so the upper bound is exclusive.
        const double lo = static_cast<double>(std::numeric_limits<Int>::min());
        // The minimum is a power of two and exact as a double, so its negation is too: 2147483648
        // for int32.
        const double hi = -lo;
        // Checked before the cast, which is undefined for NaN or out-of-range values.
        if (!std::isfinite(v) || v != std::trunc(v) || v < lo || v >= hi) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

}  // namespace

// Up to 8 characters become all stars, since showing 4 would reveal half or more; "abcdefghi"
// becomes "abcd... (9 characters)".
void MessageCodec::Mask(nlohmann::json& shown, std::string_view name) {
    const auto it = shown.find(name);
    if (it == shown.end() || !it->is_string()) return;
    constexpr size_t kShown = 4;
    const std::string secret = it->get<std::string>();
    *it = secret.size() <= kShown * 2
              ? std::string(secret.size(), '*')
              : secret.substr(0, kShown) + "... (" + std::to_string(secret.size()) + " characters)";
}

std::string MessageCodec::Dump(const nlohmann::json& shown) {
    return engine::net::BoundedJson::Dump(shown);
}

nlohmann::json MessageCodec::ToJson(const std::optional<std::string>& value) {
    // An empty optional is encoded as null, so its member still appears in the object.
    return value ? nlohmann::json(*value) : nlohmann::json();
}

nlohmann::json MessageCodec::ToJson(const std::map<std::string, std::string>& value) {
    // Starting from an object makes an empty map encode as {} and not null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, text] : value)
        object[key] = text;
    return object;
}

bool MessageCodec::Convert(const nlohmann::json& in, int32_t& out) {
    return ToInteger(in, out);
}

bool MessageCodec::Convert(const nlohmann::json& in, int64_t& out) {
    return ToInteger(in, out);
}

bool MessageCodec::Convert(const nlohmann::json& in, bool& out) {
    if (!in.is_boolean()) return false;
    out = in.get<bool>();
    return true;
}

bool MessageCodec::Convert(const nlohmann::json& in, std::string& out) {
    if (!in.is_string()) return false;
    out = in.get<std::string>();
    return true;
}

bool MessageCodec::Convert(const nlohmann::json& in, std::optional<std::string>& out) {
    // Null clears the field here, whereas for a plain string `ReadField` skips it.
    if (in.is_null()) {
        out.reset();
        return true;
    }
    if (!in.is_string()) return false;
    out = in.get<std::string>();
    return true;
}

bool MessageCodec::Convert(const nlohmann::json& in, std::map<std::string, std::string>& out) {
    if (!in.is_object()) return false;
    // Collected aside so that {"a":"1","b":2} fails at b with `out` untouched; success replaces
    // the old map and does not merge.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : in.items()) {
        if (!value.is_string()) return false;
        values[key] = value.get<std::string>();
    }
    out = std::move(values);
    return true;
}

bool MessageCodec::Convert(const nlohmann::json& in, nlohmann::json& out) {
    out = in;
    return true;
}

}  // namespace game
