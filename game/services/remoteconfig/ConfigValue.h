// One remote value as the service holds it, read as the type the caller wants.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

/// One value as the service holds it: text, read as the type the caller wants. A key the service does not
/// hold gives the static value: empty text, 0, false.
class ConfigValue {
public:
    enum class Source { Static, Default, Remote };

    ConfigValue() = default;
    ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

    Source source() const { return source_; }
    const std::string& StringValue() const { return text_; }
    /// Throws std::invalid_argument when the text is not a number (empty text gives 0).
    double DoubleValue() const;
    /// Throws std::invalid_argument when the text is not a whole number in range (empty text gives 0).
    int64_t LongValue() const;
    /// "true"/"1"/"yes"/"on"/… or "false"/"0"/"no"/"off"/…, any case; empty text gives false.
    /// Throws std::invalid_argument otherwise.
    bool BooleanValue() const;

private:
    std::string text_;
    Source source_ = Source::Static;
};

}  // namespace game
