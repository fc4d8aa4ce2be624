// JSON parsing for text that arrives from the network: never throws, and refuses nesting deeper than a
// limit, because printing or comparing a JSON value recurses once per level and a hostile packet of a
// million '[' would otherwise exhaust the stack wherever the game later logs it.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Result.h"

namespace engine::net {

class BoundedJson {
public:
    /// Deepest array/object nesting accepted; log-server messages need a handful of levels.
    static constexpr int kMaxDepth = 64;

    /// Parses one complete JSON text (strict: no comments, valid UTF-8, nothing after the value).
    static Result<nlohmann::json> Parse(std::string_view text, int maxDepth = kMaxDepth);
    /// Serialises without ever throwing: invalid UTF-8 in strings becomes U+FFFD.
    static std::string Dump(const nlohmann::json& value);
};

}  // namespace engine::net
