/*
 * Translates between Socket.IO packet text and SocketIoPacket values. Decode() walks the header
 * from left to right with one position, hands what remains to the JSON parser, and accepts the
 * result only if PayloadFitsType() agrees with the type digit. Encode() writes the same parts in
 * the same order but checks nothing. EventName() and EventArgs() split the array that MakeEvent()
 * builds or Decode() has accepted.
 */
#include "engine/net/SocketIoPacket.h"

#include "engine/net/BoundedJson.h"

namespace engine::net {
namespace {

// More digits than a JavaScript number holds exactly is not an id any server sends.
constexpr size_t kMaxIdDigits = 15;
constexpr size_t kMaxNamespaceBytes = 256;

// An optional without a value means no payload at all. A payload of JSON null counts as present,
// so it does not pass as a disconnect or a connect answer.
bool PayloadFitsType(SocketIoType type, const std::optional<nlohmann::json>& data) {
    switch (type) {
        case SocketIoType::Connect:
            return !data || data->is_object();
        case SocketIoType::Disconnect:
            return !data;
        case SocketIoType::ConnectError:
            return data && (data->is_string() || data->is_object());
        case SocketIoType::Event:
            return data && data->is_array() && !data->empty() && (*data)[0].is_string();
        case SocketIoType::Ack:
            return data && data->is_array();
        case SocketIoType::BinaryEvent:
        case SocketIoType::BinaryAck:
            return false;
    }
    return false;
}

}  // namespace

Result<SocketIoPacket> SocketIoPacket::Decode(std::string_view text) {
    using Decoding = Result<SocketIoPacket>;
    if (text.empty()) return Decoding::Fail("empty Socket.IO packet");
    const char digit = text.front();
    if (digit < '0' || digit > '6') return Decoding::Fail("unknown Socket.IO packet type");
    SocketIoPacket packet;
    packet.type = static_cast<SocketIoType>(digit - '0');
    if (packet.type == SocketIoType::BinaryEvent || packet.type == SocketIoType::BinaryAck)
        return Decoding::Fail("binary Socket.IO packets are not supported");

    // Traced on 2/admin,12["x"]: the comma is at 7, so nsp is "/admin" and pos becomes 8; the
    // digits at 8 and 9 give id 12; the payload starts at 10.
    size_t pos = 1;
    if (pos < text.size() && text[pos] == '/') {
        // Without a comma the namespace runs to the end of the text, as in "1/admin", leaving no
        // id and no payload.
        const size_t comma = text.find(',', pos);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (end - pos > kMaxNamespaceBytes) return Decoding::Fail("namespace too long");
        packet.nsp = std::string(text.substr(pos, end - pos));
        pos = comma == std::string_view::npos ? end : comma + 1;
    }

    const size_t idStart = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos > idStart) {
        // Fifteen digits stay far below the 64-bit limit, so the sum below cannot overflow.
        if (pos - idStart > kMaxIdDigits) return Decoding::Fail("ack id too long");
        uint64_t id = 0;
        for (size_t i = idStart; i < pos; ++i)
            id = id * 10 + static_cast<uint64_t>(text[i] - '0');
        packet.id = id;
    }

    if (pos < text.size()) {
        auto parsed = BoundedJson::Parse(text.substr(pos));
        if (!parsed) return Decoding::Fail("Socket.IO payload: " + parsed.Error());
        packet.data = std::move(parsed.Value());
    }
    // Runs even when no payload was read: "2" alone is refused because an event needs its name,
    // while "0" and "1" pass.
    if (!PayloadFitsType(packet.type, packet.data))
        return Decoding::Fail(std::string("payload does not fit a ") + ToString(packet.type) + " packet");
    return Decoding::Of(std::move(packet));
}

std::string SocketIoPacket::Encode() const {
    std::string text(1, static_cast<char>('0' + static_cast<int>(type)));
    if (nsp != "/") {
        text += nsp;
        text.push_back(',');
    }
    if (id) text += std::to_string(*id);
    if (data) text += BoundedJson::Dump(*data);
    return text;
}

// The payload becomes one argument even when it is an array: "log" with [1,2] gives ["log",[1,2]].
SocketIoPacket SocketIoPacket::MakeEvent(std::string_view name, nlohmann::json payload) {
    SocketIoPacket packet;
    packet.type = SocketIoType::Event;
    packet.data = nlohmann::json::array({std::string(name), std::move(payload)});
    return packet;
}

// The reference points into data, or to the static empty string when there is no name, so it must
// not outlive the packet or a change to data.
const std::string& SocketIoPacket::EventName() const {
    static const std::string kNone;
    if (!data || !data->is_array() || data->empty() || !(*data)[0].is_string()) return kNone;
    return (*data)[0].get_ref<const std::string&>();
}

nlohmann::json SocketIoPacket::EventArgs() const {
    nlohmann::json args = nlohmann::json::array();
    if (!data || !data->is_array()) return args;
    for (size_t i = 1; i < data->size(); ++i)
        args.push_back((*data)[i]);
    return args;
}

const char* ToString(SocketIoType type) {
    switch (type) {
        case SocketIoType::Connect:
            return "connect";
        case SocketIoType::Disconnect:
            return "disconnect";
        case SocketIoType::Event:
            return "event";
        case SocketIoType::Ack:
            return "ack";
        case SocketIoType::ConnectError:
            return "connect error";
        case SocketIoType::BinaryEvent:
            return "binary event";
        case SocketIoType::BinaryAck:
            return "binary ack";
    }
    return "?";
}

}  // namespace engine::net
