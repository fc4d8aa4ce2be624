/*
 * Turns remote configuration values into the types of the game's record fields. Values come by two
 * routes: ReadKey asks the service for one key and stores the result in a field, while the
 * ConvertScalar overloads and ValueText work on members of JSON that is already parsed.
 * CastToClass in the header drives the second route: it parses with ParseObject, then converts
 * member by member and reads nested records through ValueText. Failure shows as a false return, a
 * failed Result or an exception from ReadKey, and the converters here assign their target last, so
 * a refused value leaves the old one standing.
 */
#include "game/services/remoteconfig/RemoteConfigUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/net/BoundedJson.h"
#include "game/core/RecordCodec.h"

namespace game {
namespace {

using nlohmann::json;

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // Both positions are inclusive, hence the + 1: for "  70 " first is 2 and the last kept
    // character is at 3, giving length 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IEquals(std::string_view a, std::string_view b) {
    // Equal lengths are also what makes indexing b with a's positions valid below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // -1 cannot be a digit value, so callers can test the result for being negative.
    return -1;
}

float NarrowToFloat(double value) {
    // Out-of-range narrowing is undefined behaviour; "too large" means infinity.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    // Infinities and NaN skip the range test above and keep their meaning through the cast.
    return static_cast<float>(value);
}

// The colour is packed as 0xRRGGBB without alpha; TryParseHtmlString makes every named colour
// opaque.
struct NamedColour {
    std::string_view name;
    uint32_t rgb;
};

// The colour names designers may write instead of a hexadecimal colour.
constexpr std::array<NamedColour, 23> kNamedColours{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Service values can be long; error texts quote only their start.
std::string Quote(std::string_view text) {
    constexpr size_t kMax = 40;
    return "\"" + std::string(text.substr(0, kMax)) + (text.size() > kMax ? "...\"" : "\"");
}

}  // namespace

// Text, booleans and the 32-bit kinds share RecordCodec's rules; only the 64-bit integer and
// double are converted in this file.
bool RemoteConfigUtils::ConvertScalar(const json& value, std::string& out) {
    return RecordCodec::Convert(value, out);
}
bool RemoteConfigUtils::ConvertScalar(const json& value, bool& out) {
    return RecordCodec::Convert(value, out);
}
bool RemoteConfigUtils::ConvertScalar(const json& value, int32_t& out) {
    return RecordCodec::Convert(value, out);
}
bool RemoteConfigUtils::ConvertScalar(const json& value, float& out) {
    return RecordCodec::Convert(value, out);
}

bool RemoteConfigUtils::ConvertScalar(const json& value, int64_t& out) {
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // numbers and reading a huge one as int64_t would wrap to a negative.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = std::nearbyint(value.get<double>());  // half to even, as the 32-bit conversion
        // The upper bound is exclusive because 2^63 is exact as a double but one more than the
        // largest int64_t. Writing the test as a negated range also refuses NaN, for which both
        // comparisons are false.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    if (value.is_string()) {
        std::string_view text = Trim(value.get_ref<const std::string&>());
        // from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int64_t parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text has to be consumed: "70" converts, while "70.5" stops at the dot and is
        // refused, as is a number too large for 64 bits.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
        out = parsed;
        return true;
    }
    return false;
}

bool RemoteConfigUtils::ConvertScalar(const json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (value.is_string()) {
        std::string_view text = Trim(value.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Trailing characters refuse the value, so "1.5x" fails instead of becoming 1.5; so does a
        // number beyond the range of double.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
        out = parsed;
        return true;
    }
    return false;
}

std::string RemoteConfigUtils::ValueText(const json& value) {
    // A string passes through without quotes, so a nested record sent as JSON text inside a string
    // parses just like one sent as a real object.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() || value.is_array()) return engine::net::BoundedJson::Dump(value);
    std::string text;
    ConvertScalar(value, text);  // null gives empty text
    return text;
}

bool RemoteConfigUtils::TryParseHtmlString(std::string_view text, engine::Color& out) {
    if (text.empty()) return false;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        std::array<int, 8> digits{};
        // One bad digit rejects the whole colour before out is touched.
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        const bool shortForm = hex.size() <= 4;
        const size_t channels = shortForm ? hex.size() : hex.size() / 2;
        // Alpha starts at 1, so the forms with three channels come out opaque.
        std::array<float, 4> rgba{1, 1, 1, 1};
        for (size_t c = 0; c < channels; ++c) {
            // Multiplying by 17 repeats a short digit: in "#F80" the 8 becomes 136, the same as
            // 0x88 in "#FF8800".
            const int v = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
            rgba[c] = static_cast<float>(v) / 255.0f;
        }
        out = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    for (const NamedColour& named : kNamedColours) {
        if (!IEquals(named.name, text)) continue;
        // Each channel is shifted down and masked: orange, 0xFFA500, gives 255, 165 and 0 before
        // the division.
        out = {static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f};
        return true;
    }
    return false;
}

engine::Result<json> RemoteConfigUtils::ParseObject(std::string_view text) {
    auto parsed = engine::net::BoundedJson::Parse(text);
    // CastToClass repeats this error text in the warning it logs for each scalar or nested record
    // field.
    if (!parsed) return engine::Result<json>::Fail("the text is not JSON: " + parsed.Error());
    if (!parsed->is_object())
        return engine::Result<json>::Fail(std::string("the text is a JSON ") + parsed->type_name() +
                                          ", not an object");
    return parsed;
}

void RemoteConfigUtils::ReadKey(const IRemoteConfigService& service, std::string_view key,
                                std::string& field) {
    // Empty text is assigned like any other, unlike for colours and records, where it leaves the
    // field alone.
    field = service.GetValue(key).StringValue();
}

void RemoteConfigUtils::ReadKey(const IRemoteConfigService& service, std::string_view key, float& field) {
    field = NarrowToFloat(service.GetValue(key).DoubleValue());
}

void RemoteConfigUtils::ReadKey(const IRemoteConfigService& service, std::string_view key, int32_t& field) {
    const ConfigValue value = service.GetValue(key);
    const int64_t whole = value.LongValue();
    // The range is checked in 64 bits before narrowing. The throw leaves the field unchanged, and
    // RemoteConfigSDK::MergeField catches it and logs the key.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        throw std::out_of_range(Quote(value.StringValue()) + " does not fit a 32-bit integer");
    field = static_cast<int32_t>(whole);
}

void RemoteConfigUtils::ReadKey(const IRemoteConfigService& service, std::string_view key, bool& field) {
    field = service.GetValue(key).BooleanValue();
}

void RemoteConfigUtils::ReadKey(const IRemoteConfigService& service, std::string_view key,
                                engine::Color& field) {
    const std::string text = service.GetValue(key).StringValue();
    engine::Color parsed;
    // Text that is no colour is skipped without an exception, so the merge logs nothing for it.
    if (!text.empty() && TryParseHtmlString(text, parsed)) field = parsed;
}

}  // namespace game
