// Feeds arbitrary bytes through the road a server message takes once the transport has framed it: the
// bounded JSON parse, then the decoding into every server message class. A message that decodes must
// encode and decode again to the same fields, so nothing the client accepts is lost on the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/BoundedJson.h"
#include "game/services/logserver/LogMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::net::BoundedJson::Parse(text);
    if (!parsed) return 0;
    for (const auto& factory : game::SCMessage::Factories()) {
        auto message = factory();
        std::string error;
        if (!message->FromJson(parsed.Value(), error)) continue;
        const nlohmann::json encoded = message->ToJson();
        auto again = factory();
        if (!again->FromJson(encoded, error) || again->ToJson() != encoded) __builtin_trap();
    }
    return 0;
}
