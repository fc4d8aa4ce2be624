// Feeds arbitrary bytes to everything that parses what the log server sends (and the address the game is
// configured with). Besides "no crash, no sanitizer report", it checks that a packet we accept survives our
// own encoder unchanged, so the client can never emit something it would itself refuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/BoundedJson.h"
#include "engine/net/EngineIoPacket.h"
#include "engine/net/SocketIoPacket.h"
#include "engine/net/Url.h"

namespace {

using namespace engine::net;

void CheckSocketIo(std::string_view text) {
    const auto decoded = SocketIoPacket::Decode(text);
    if (!decoded) {
        if (decoded.Error().empty()) __builtin_trap();
        return;
    }
    const SocketIoPacket& packet = decoded.Value();
    const auto again = SocketIoPacket::Decode(packet.Encode());
    if (!again || !(again.Value() == packet)) __builtin_trap();
    if (packet.type == SocketIoType::Event) {
        if (packet.EventName().empty() && !(*packet.data)[0].is_string()) __builtin_trap();
        (void)BoundedJson::Dump(packet.EventArgs());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto frame = EngineIoPacket::Decode(text);
    if (frame) {
        if (frame.Value().Encode() != text) __builtin_trap();
        if (frame.Value().type == EngineIoType::Open) {
            const auto handshake = EngineIoPacket::DecodeHandshake(frame.Value().data);
            if (handshake && (handshake.Value().sid.empty() || handshake.Value().pingInterval.count() <= 0 ||
                              handshake.Value().pingTimeout.count() <= 0))
                __builtin_trap();
        }
        if (frame.Value().type == EngineIoType::Message) CheckSocketIo(frame.Value().data);
    }
    CheckSocketIo(text);

    const auto url = Url::Parse(text);
    if (url) {
        (void)url.Value().Target({{"k", std::string(text)}});
        if (!Url::Parse(url.Value().Redacted())) __builtin_trap();
    }
    return 0;
}
