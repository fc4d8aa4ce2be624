// Engine.IO 4 packets as they travel in WebSocket text frames: one type digit, then the data.
// Binary frames carry attachments, which this client does not use; the transport refuses them.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine::net {

enum class EngineIoType : uint8_t {
    Open = 0,
    Close = 1,
    Ping = 2,
    Pong = 3,
    Message = 4,
    Upgrade = 5,
    Noop = 6
};

/// The server's open packet: session id and the heartbeat it will keep.
struct EngineIoHandshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};
    /// Largest packet the server accepts, bytes (0 when the server did not say).
    uint64_t maxPayload = 0;
};

struct EngineIoPacket {
    EngineIoType type = EngineIoType::Noop;
    std::string data;

    /// Decodes one text frame. Refuses an empty frame and unknown type digits.
    static Result<EngineIoPacket> Decode(std::string_view frame);
    /// Decodes the JSON of an Open packet. Requires a non-empty sid and positive intervals of at most a day.
    static Result<EngineIoHandshake> DecodeHandshake(std::string_view json);
    /// The text frame for this packet.
    std::string Encode() const;

    friend bool operator==(const EngineIoPacket&, const EngineIoPacket&) = default;
};

const char* ToString(EngineIoType type);

}  // namespace engine::net
