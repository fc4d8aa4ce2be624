/*
 * Turns JSON values into checked ints, floats, strings and colours, throwing a DataFault with the
 * value's JSON pointer at the first one that does not fit. A FieldReader holds one object, that
 * object's pointer and the list of keys asked for so far. The typed getters go through Find,
 * directly or by way of Need, so reading a field also records its key. Finish compares that list
 * with the keys the object really has, so it belongs after the last read.
 */
#include "game/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace game {
namespace {

using nlohmann::json;

// The -1 for any other character is what ParseColour refuses the text by.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<engine::Color> ParseColour(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, so "#RRGGBB" is opaque.
    float channels[4] = {1, 1, 1, 1};
    // Each step of two takes one pair of digits after the "#". "#FF8000" gives pairs at i = 0, 2
    // and 4: 255, 128 and 0, so channels of 1, about 0.502 and 0.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]);
        const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// 2 not 2.000000, 0.5 not 0.500000.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// It never returns, which lets JsonInt end on a call to it without a value.
void FailAt(std::string pointer, std::string reason) {
    throw DataFault{std::move(pointer), std::move(reason)};
}

std::string DescribeJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        // The library stores a parsed 5 as unsigned and -5 as signed; in a message both are
        // integers.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a fractional number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// JSON pointer tokens escape "~" and "/" so that any key, even one we did not expect, names one place.
std::string PointerToken(std::string_view key) {
    // One pass over the key, so the "~" of an escape is not escaped again: "a~/b" becomes
    // "a~0~1b".
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A text of 64 characters is kept whole; from 65 on, the first 64 are followed by "..." inside the
// quotes.
std::string QuotedText(std::string_view s) {
    std::string out = "\"";
    out.append(s.substr(0, 64));
    if (s.size() > 64) out += "...";
    return out + "\"";
}

int JsonInt(const json& v, const std::string& ptr) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Asked first because is_number_integer is true for unsigned values too, and one above the
    // signed 64-bit range would come out wrong through the signed branch. 3000000000 fails here,
    // being over 2147483647.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax))
            FailAt(ptr, std::to_string(u) + " does not fit a 32-bit integer");
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < kMin || i > kMax) FailAt(ptr, std::to_string(i) + " does not fit a 32-bit integer");
        return static_cast<int>(i);
    }
    // A number written with a fraction lands here as well, even 5.0.
    FailAt(ptr, "expected an integer, found " + DescribeJson(v));
}

// Integers are accepted too. The range is tested while the value is still a double, because
// converting one beyond the float range is undefined: 1e39 is refused, 3e38 passes.
float JsonFloat(const json& v, const std::string& ptr) {
    if (!v.is_number()) FailAt(ptr, "expected a number, found " + DescribeJson(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        FailAt(ptr, "number out of range");
    return static_cast<float>(d);
}

// Keeps a reference to the object, which must outlive the reader. The body uses pointer_, since
// the parameter has been moved from by then.
FieldReader::FieldReader(const json& object, std::string pointer)
    : object_(object), pointer_(std::move(pointer)) {
    if (!object_.is_object()) FailAt(pointer_, "expected an object, found " + DescribeJson(object_));
}

std::string FieldReader::At(std::string_view key) const {
    return pointer_ + "/" + PointerToken(key);
}

// The key is recorded before the lookup, present or not. Recording it twice does no harm: Kind
// with a fallback does so through Find and then String.
const json* FieldReader::Find(std::string_view key) {
    known_.emplace_back(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const json& FieldReader::Need(std::string_view key) {
    const json* v = Find(key);
    if (!v) FailAt(At(key), "missing field");
    return *v;
}

const json& FieldReader::Array(std::string_view key) {
    const json& v = Need(key);
    if (!v.is_array()) FailAt(At(key), "expected an array, found " + DescribeJson(v));
    return v;
}

int FieldReader::Int(std::string_view key) {
    return JsonInt(Need(key), At(key));
}

// The fallback is for an absent field only; a field written as null is found and faults in
// JsonInt.
int FieldReader::Int(std::string_view key, int fallback) {
    const json* v = Find(key);
    return v ? JsonInt(*v, At(key)) : fallback;
}

float FieldReader::Float(std::string_view key) {
    return JsonFloat(Need(key), At(key));
}

float FieldReader::Float(std::string_view key, float fallback) {
    const json* v = Find(key);
    return v ? JsonFloat(*v, At(key)) : fallback;
}

std::string FieldReader::String(std::string_view key) {
    const json& v = Need(key);
    if (!v.is_string()) FailAt(At(key), "expected a string, found " + DescribeJson(v));
    return v.get<std::string>();
}

std::string FieldReader::Name(std::string_view key) {
    std::string s = String(key);
    if (s.empty()) FailAt(At(key), "must not be empty");
    return s;
}

engine::Color FieldReader::Colour(std::string_view key) {
    const std::string s = String(key);
    auto c = ParseColour(s);
    if (!c) FailAt(At(key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + QuotedText(s));
    return *c;
}

void FieldReader::AtLeast(std::string_view key, double value, double min) const {
    if (value < min) FailAt(At(key), "must be at least " + Number(min));
}

// Written as a negated comparison so that NaN fails too, as it does in Between.
void FieldReader::Positive(std::string_view key, double value) const {
    if (!(value > 0)) FailAt(At(key), "must be greater than 0");
}

// Both ends are allowed values.
void FieldReader::Between(std::string_view key, double value, double min, double max) const {
    if (!(value >= min && value <= max))
        FailAt(At(key), "must lie between " + Number(min) + " and " + Number(max));
}

// The third entry of a list has position 2 and must carry id 2. The negative test comes first so
// that the cast sees only ids from 0 up.
void FieldReader::Position(std::string_view key, int id, std::size_t position) const {
    if (id < 0 || static_cast<std::size_t>(id) != position) {
        FailAt(At(key),
               "id " + std::to_string(id) + " does not equal its position " + std::to_string(position));
    }
}

void FieldReader::Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
            FailAt(At(it.key()), "unknown field");
    }
}

}  // namespace game
