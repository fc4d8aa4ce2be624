/*
 * Reads dotted version texts, compares a remote one with the running one, and builds store
 * addresses from a pattern. Parsing is strict and yields no value for anything malformed; IsNewer
 * and IsSame turn that into a logged error and false, so an unreadable version never counts as
 * newer or the same. FormatStoreUrl stands apart from the versions and only fills in an encoded
 * package ID.
 */
#include "game/util/AppVersion.h"

#include <charconv>
#include <vector>

#include "engine/base/Log.h"

namespace game {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into the same characters, so the text must outlive the result. Blanks inside
// stay, which makes "1. 2" fail later in ParseComponent.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<int> ParseComponent(std::string_view s) {
    if (s.empty()) return std::nullopt;
    for (char c : s) {
        // Checked before from_chars, which would accept a leading minus and so let "-1" through.
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;  // out of range
    return value;
}

// Parses both sides and logs which one failed; the callers turn any failure into false.
bool ParseBoth(std::string_view remote, std::string_view running, AppVersion& r, AppVersion& l,
               std::string_view check) {
    auto parsedRemote = AppVersion::Parse(remote);
    auto parsedRunning = AppVersion::Parse(running);
    // If both texts are unreadable, only the remote one is named in the log.
    if (!parsedRemote || !parsedRunning) {
        std::string msg(check);
        msg += ": cannot read version ";
        msg += !parsedRemote ? "remote \"" : "running \"";
        // Remote texts come from outside; a long one is cut so it cannot flood the log.
        const std::string_view bad = !parsedRemote ? remote : running;
        msg += bad.substr(0, 64);
        if (bad.size() > 64) msg += "...";
        msg += "\" (expected major.minor[.build[.revision]])";
        engine::Log::Error(msg);
        return false;
    }
    r = *parsedRemote;
    l = *parsedRunning;
    return true;
}

bool IsUnreservedInQuery(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string PercentEncode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    // The bytes must be unsigned: a negative char would give a negative index into kHex. A slash,
    // 0x2F, splits into 2 and 15 and becomes "%2F".
    for (unsigned char c : s) {
        if (IsUnreservedInQuery(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view piece =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty piece fails here, so "1..2", ".1" and "1.2." are all rejected; after a final
        // dot, start equals the length and substr gives an empty view.
        auto value = ParseComponent(piece);
        if (!value) return std::nullopt;
        parts.push_back(*value);
        // Stops at the fifth number, so a long text cannot grow the list further.
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // A single number such as "7" is not a version; at least major and minor are needed.
    if (parts.size() < 2) return std::nullopt;
    AppVersion v;
    v.major = parts[0];
    v.minor = parts[1];
    // Parts not given keep their defaults, and ToString leaves out any that are negative.
    if (parts.size() > 2) v.build = parts[2];
    if (parts.size() > 3) v.revision = parts[3];
    return v;
}

bool AppVersion::IsNewer(std::string_view remote, std::string_view running) {
    AppVersion r, l;
    if (!ParseBoth(remote, running, r, l, "Version check")) return false;
    return r > l;
}

bool AppVersion::IsSame(std::string_view remote, std::string_view running) {
    AppVersion r, l;
    if (!ParseBoth(remote, running, r, l, "Review version check")) return false;
    return r == l;
}

std::string AppVersion::FormatStoreUrl(std::string_view pattern, std::string_view packageId) {
    static constexpr std::string_view kPlaceholder = "{0}";
    const std::string encoded = PercentEncode(packageId);
    std::string out;
    out.reserve(pattern.size() + encoded.size());
    std::size_t pos = 0;
    while (true) {
        // The search runs over the pattern only, so inserted text is never scanned for
        // placeholders. With "id={0}" and "a b" the result is "id=a%20b"; a pattern without "{0}"
        // comes back unchanged.
        const std::size_t hit = pattern.find(kPlaceholder, pos);
        if (hit == std::string_view::npos) break;
        out.append(pattern.substr(pos, hit - pos));
        out.append(encoded);
        pos = hit + kPlaceholder.size();
    }
    out.append(pattern.substr(pos));
    return out;
}

std::string AppVersion::ToString() const {
    std::string out = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) out += "." + std::to_string(build);
    // A revision is written only after a build, since otherwise it would be read back as the
    // build.
    if (build >= 0 && revision >= 0) out += "." + std::to_string(revision);
    return out;
}

}  // namespace game
