// The outcome of decoding untrusted bytes from the network: either a value or the reason it was refused.
// Decoders return this instead of throwing, so a bad packet from the server can never unwind the I/O thread.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine::net {

template <class T>
class Decoded {
public:
    /// A successfully decoded value.
    static Decoded Of(T value) {
        Decoded d;
        d.value_ = std::move(value);
        return d;
    }
    /// A refusal; `error` says what was wrong (never contains the raw input).
    static Decoded Fail(std::string error) {
        Decoded d;
        d.error_ = std::move(error);
        return d;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    /// The value; only valid when Ok().
    const T& Value() const { return *value_; }
    T& Value() { return *value_; }
    /// Why decoding failed; empty when Ok().
    const std::string& Error() const { return error_; }

private:
    Decoded() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine::net
