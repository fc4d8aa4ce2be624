/*
 * Reads stored CBOR bytes back into typed record fields and builds the map form of a dictionary
 * for writing. On a decode, ParseMap turns the bytes into one JSON map, then FromMap in the header
 * looks up each declared field in it and picks the Convert overload by the member's type. A false
 * result leads to WarnUnconverted, with the field's name joined by Path, and decoding goes on with
 * the next field. No state is kept between calls. Each Convert assigns its output only once the
 * conversion has succeeded, which is how a default survives a bad entry.
 */
#include "game/core/RecordCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/Log.h"
#include "game/core/detail/CborReader.h"

namespace game {
namespace {

using nlohmann::json;

// Held as 64-bit values so that a stored integer is compared before it is narrowed.
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Returns a view into the caller's text, so that text must outlive the result. " 42 " has first 1
// and last 2, giving substr(1, 2), "42"; text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Integer entries as a 64-bit value; false for unsigned values past int64 and for non-integers.
bool AsInt64(const json& stored, int64_t& out) {
    // Must come before the signed test: is_number_integer is true for unsigned values as well, and
    // reading one past the int64 range as signed would give a wrong number.
    if (stored.is_number_unsigned()) {
        const auto v = stored.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (stored.is_number_integer()) {
        out = stored.get<int64_t>();
        return true;
    }
    return false;
}

// Rounds half to even, the rule of the runtime that wrote the first saves, and refuses what does not fit.
bool RoundToInt32(double value, int32_t& out) {
    if (!(value >= -2147483648.5 && value < 2147483647.5)) return false;  // NaN falls out here too
    double whole = std::floor(value);
    const double fraction = value - whole;
    // floor leaves a fraction from 0 up to 1 for negative values too. 2.5 has whole 2, which is
    // even, and stays 2; 3.5 goes to 4; -2.5 has whole -3, which is odd, and goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole < static_cast<double>(kIntMin) || whole > static_cast<double>(kIntMax)) return false;
    out = static_cast<int32_t>(whole);
    return true;
}

float NarrowToFloat(double value) {
    // Out-of-range narrowing is undefined in C++; the stored meaning is "too large", i.e. infinity.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string DoubleText(double value) {
    char buffer[64];
    // to_chars gives the shortest text that reads back as the same double, whatever the locale:
    // 0.5 gives "0.5" and 5.0 gives "5".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

json RecordCodec::ParseMap(std::string_view bytes) {
    // Records nest one level: the nested records and the dictionaries of scalars.
    constexpr int kRecordMapDepth = 1;
    detail::CborRead read = detail::ReadCborMap(bytes, kRecordMapDepth);
    if (read.skipped > 0)
        engine::Log::Warning(
            "The stored table holds " + std::to_string(read.skipped) +
            " CBOR items a record cannot use (tags, arrays, byte strings, undefined or other "
            "simple values, keys that are not text, nesting deeper than a record's); they were "
            "skipped and the rest was read");
    return std::move(read.map);
}

json RecordCodec::ToJson(const Dictionary& value) {
    // Starts as an object because a default json is null, and the Dictionary overload of Convert
    // refuses null; an empty dictionary thus reads back as empty.
    json map = json::object();
    for (const auto& [key, entry] : value)
        std::visit([&, &key = key](const auto& scalar) { map[key] = scalar; }, entry);
    return map;
}

bool RecordCodec::Convert(const json& stored, int32_t& out) {
    int64_t whole = 0;
    if (AsInt64(stored, whole)) {
        // Out-of-range integers are refused rather than wrapped: 2147483648 leaves the field as it
        // was.
        if (whole < kIntMin || whole > kIntMax) return false;
        out = static_cast<int32_t>(whole);
        return true;
    }
    if (stored.is_number_float()) return RoundToInt32(stored.get<double>(), out);
    if (stored.is_boolean()) {
        out = stored.get<bool>() ? 1 : 0;
        return true;
    }
    if (stored.is_string()) {
        std::string_view text = Trim(stored.get_ref<const std::string&>());
        // from_chars accepts neither leading blanks nor a plus sign, hence the trimming and this
        // step.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int32_t parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The end check refuses text that only begins with a number. "12abc" sets parsed to 12 but
        // stops early, and "5.0" fails here although a stored float 5.0 converts.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
        out = parsed;
        return true;
    }
    return false;
}

bool RecordCodec::Convert(const json& stored, float& out) {
    int64_t whole = 0;
    if (AsInt64(stored, whole)) {
        // Large integers may lose digits here, since a float holds whole numbers exactly only up
        // to 2^24.
        out = NarrowToFloat(static_cast<double>(whole));
        return true;
    }
    if (stored.is_number_float()) {
        out = NarrowToFloat(stored.get<double>());
        return true;
    }
    if (stored.is_boolean()) {
        out = stored.get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (stored.is_string()) {
        std::string_view text = Trim(stored.get_ref<const std::string&>());
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
        out = NarrowToFloat(parsed);
        return true;
    }
    return false;
}

bool RecordCodec::Convert(const json& stored, bool& out) {
    if (stored.is_boolean()) {
        out = stored.get<bool>();
        return true;
    }
    if (stored.is_number()) {
        out = stored.get<double>() != 0.0;
        return true;
    }
    if (stored.is_string()) {
        const std::string_view text = Trim(stored.get_ref<const std::string&>());
        // Case is ignored, so the "True" and "False" that the string overload produces are
        // accepted too. Other text, "1" included, is refused.
        if (IEquals(text, "true")) {
            out = true;
            return true;
        }
        if (IEquals(text, "false")) {
            out = false;
            return true;
        }
    }
    return false;
}

bool RecordCodec::Convert(const json& stored, std::string& out) {
    if (stored.is_string()) {
        out = stored.get<std::string>();
    } else if (stored.is_boolean()) {
        out = stored.get<bool>() ? "True" : "False";
    } else if (stored.is_number_unsigned()) {
        out = std::to_string(stored.get<uint64_t>());
    } else if (stored.is_number_integer()) {
        out = std::to_string(stored.get<int64_t>());
    } else if (stored.is_number_float()) {
        out = DoubleText(stored.get<double>());
    } else {
        return false;
    }
    return true;
}

bool RecordCodec::Convert(const json& stored, Dictionary& out) {
    if (!stored.is_object()) return false;
    // Filled aside and moved in at the end, so the stored dictionary replaces the old entries
    // instead of merging with them.
    Dictionary entries;
    for (const auto& [key, entry] : stored.items()) {
        int64_t whole = 0;
        if (entry.is_boolean()) {
            entries.emplace(key, entry.get<bool>());
        } else if (entry.is_string()) {
            entries.emplace(key, entry.get<std::string>());
        } else if (AsInt64(entry, whole) && whole >= kIntMin && whole <= kIntMax) {
            entries.emplace(key, static_cast<int32_t>(whole));
        } else {
            WarnUnconverted("[\"" + key + "\"]", entry);
        }
    }
    out = std::move(entries);
    return true;
}

std::string RecordCodec::Path(const std::string& where, std::string_view name) {
    // FromMap passes the result on as the next `where`, so names grow with nesting: "a" and "b"
    // give "a.b", while a top-level field stands alone.
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}

void RecordCodec::WarnUnconverted(const std::string& field, const json& stored) {
    // Logs the kind of the stored value, such as "string" or "null", not its content.
    engine::Log::Warning("Stored entry " + field + " holds an unusable " + stored.type_name() +
                         "; keeping the default");
}

}  // namespace game
