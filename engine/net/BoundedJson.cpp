/*
 * Parses and prints JSON without letting a syntax error throw. A linear scan measures the nesting
 * first, and only text within the limit reaches the recursive structures of the library.
 */
#include "engine/net/BoundedJson.h"

#include <exception>

namespace engine::net {
namespace {

// Brackets inside strings do not count. With a limit of 2, "[[1]]" passes and "[[[" fails at its
// third character.
bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // Surplus closers may take the depth below zero; the parser then refuses such text
                // as malformed.
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

Result<nlohmann::json> BoundedJson::Parse(std::string_view text, int maxDepth) {
    if (!NestingWithin(text, maxDepth)) return Result<nlohmann::json>::Fail("JSON nested too deeply");
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return Result<nlohmann::json>::Fail("malformed JSON");
        return Result<nlohmann::json>::Of(std::move(value));
    } catch (const std::exception&) {
        // Only allocation failure is left once exceptions are off for syntax errors.
        return Result<nlohmann::json>::Fail("JSON could not be parsed");
    }
}

std::string BoundedJson::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::net
