/*
 * Translates between text frames and Engine.IO packets, and reads the settings in the open packet.
 * Decode only splits off the type digit; the JSON of an open packet is checked separately by
 * DecodeHandshake. Each refusal comes back as a failed Result with a reason.
 */
#include "engine/net/EngineIoPacket.h"

#include "engine/net/BoundedJson.h"

namespace engine::net {
namespace {

// Longer heartbeats than this are surely a broken server; it also keeps timer arithmetic far from overflow.
constexpr uint64_t kMaxIntervalMs = 24 * 60 * 60 * 1000;

// Writes to the output only on success. A value of 25000 or exactly 86400000 is accepted; 0,
// 86400001, 25.5 and "25000" are refused.
bool ReadInterval(const nlohmann::json& object, const char* key, std::chrono::milliseconds& out) {
    const auto it = object.find(key);
    // Positive integers parse as unsigned; negatives, floats and strings are refused.
    if (it == object.end() || !it->is_number_unsigned()) return false;
    const uint64_t ms = it->get<uint64_t>();
    if (ms == 0 || ms > kMaxIntervalMs) return false;
    out = std::chrono::milliseconds(static_cast<int64_t>(ms));
    return true;
}

}  // namespace

Result<EngineIoPacket> EngineIoPacket::Decode(std::string_view frame) {
    if (frame.empty()) return Result<EngineIoPacket>::Fail("empty Engine.IO packet");
    const char digit = frame.front();
    if (digit < '0' || digit > '6') return Result<EngineIoPacket>::Fail("unknown Engine.IO packet type");
    EngineIoPacket packet;
    // The range check above makes this cast valid, since the enum's values are the digits 0 to 6.
    // The frame "4abc" becomes a Message with the data "abc", and "2" a Ping with empty data.
    packet.type = static_cast<EngineIoType>(digit - '0');
    packet.data = std::string(frame.substr(1));
    return Result<EngineIoPacket>::Of(std::move(packet));
}

Result<EngineIoHandshake> EngineIoPacket::DecodeHandshake(std::string_view json) {
    auto parsed = BoundedJson::Parse(json);
    if (!parsed) return Result<EngineIoHandshake>::Fail("open packet: " + parsed.Error());
    const nlohmann::json& object = parsed.Value();
    if (!object.is_object()) return Result<EngineIoHandshake>::Fail("open packet is not a JSON object");

    EngineIoHandshake handshake;
    const auto sid = object.find("sid");
    // The type is tested before get_ref, which throws when the value is not a string.
    if (sid == object.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty())
        return Result<EngineIoHandshake>::Fail("open packet without a session id");
    handshake.sid = sid->get<std::string>();
    if (!ReadInterval(object, "pingInterval", handshake.pingInterval) ||
        !ReadInterval(object, "pingTimeout", handshake.pingTimeout))
        return Result<EngineIoHandshake>::Fail("open packet without valid ping timings");
    // This field is optional: if it is missing or of another type it stays 0, and the handshake
    // still succeeds.
    if (const auto max = object.find("maxPayload"); max != object.end() && max->is_number_unsigned())
        handshake.maxPayload = max->get<uint64_t>();
    return Result<EngineIoHandshake>::Of(std::move(handshake));
}

std::string EngineIoPacket::Encode() const {
    std::string frame;
    frame.reserve(data.size() + 1);
    // The inverse of Decode, and it relies on the enum values staying single digits.
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    frame += data;
    return frame;
}

const char* ToString(EngineIoType type) {
    switch (type) {
        case EngineIoType::Open:
            return "open";
        case EngineIoType::Close:
            return "close";
        case EngineIoType::Ping:
            return "ping";
        case EngineIoType::Pong:
            return "pong";
        case EngineIoType::Message:
            return "message";
        case EngineIoType::Upgrade:
            return "upgrade";
        case EngineIoType::Noop:
            return "noop";
    }
    return "?";
}

}  // namespace engine::net
