// Dotted numeric application versions ("0.2.1") and the store link, the pure core of the update and review
// checks driven by remote configuration.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AppVersion {
public:
    /// Components; build and revision are -1 when absent, so "1.2" ranks below "1.2.0".
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// Reads "major.minor[.build[.revision]]": two to four non-negative 32-bit decimal components,
    /// surrounding blanks allowed. Empty text, signs, blanks inside, extra dots or overflow give nothing.
    static std::optional<AppVersion> Parse(std::string_view text);

    /// True when `remote` is a greater version than `running`. A text that does not parse is logged as an
    /// error and gives false.
    static bool IsNewer(std::string_view remote, std::string_view running);

    /// True when both texts parse to the same version ("1.2" is not "1.2.0"). A parse error is logged and
    /// gives false.
    static bool IsSame(std::string_view remote, std::string_view running);

    /// The store address: every "{0}" in `pattern` replaced by `packageId`, percent-encoded as a query
    /// value so that no character of the id can change the address around it.
    static std::string FormatStoreUrl(std::string_view pattern, std::string_view packageId);

    /// "1.2.3", with as many components as were parsed.
    std::string ToString() const;

    auto operator<=>(const AppVersion&) const = default;
};

}  // namespace game
