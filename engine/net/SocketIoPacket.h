// Socket.IO 5 packets, the payload of Engine.IO message packets:
//   <type digit>[<namespace>,][<ack id>][<JSON payload>]
// Binary events and binary acks (types 5 and 6) need attachments this client never exchanges; they are
// refused like any other malformed packet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Result.h"

namespace engine::net {

enum class SocketIoType : uint8_t {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct SocketIoPacket {
    SocketIoType type = SocketIoType::Event;
    /// "/" is the default namespace, the only one this client joins.
    std::string nsp = "/";
    std::optional<uint64_t> id;
    /// Absent for "40" or "41"; otherwise the JSON after the header.
    std::optional<nlohmann::json> data;

    /// Decodes one packet and checks its payload fits its type (an event is a non-empty array starting with
    /// its name, a connect answer an object, a connect error a string or object, a disconnect nothing).
    static Result<SocketIoPacket> Decode(std::string_view text);
    /// The text for an Engine.IO message packet (without the Engine.IO '4').
    std::string Encode() const;

    /// An event on the default namespace: ["name", payload].
    static SocketIoPacket MakeEvent(std::string_view name, nlohmann::json payload);
    /// For a decoded event: its name (data[0]).
    const std::string& EventName() const;
    /// For a decoded event: its arguments after the name, as an array (possibly empty).
    nlohmann::json EventArgs() const;

    friend bool operator==(const SocketIoPacket&, const SocketIoPacket&) = default;
};

const char* ToString(SocketIoType type);

}  // namespace engine::net
