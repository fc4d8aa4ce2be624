// The outcome of reading outside input (a file, a packet, a flag, a stored record): either a value or the
// reason it was refused. Readers return this instead of throwing, so bad input can never unwind a frame
// or the network thread, and the reason reaches the player's log as the reader wrote it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T = void>
class [[nodiscard]] Result {
public:
    /// A value that was read.
    static Result Of(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    /// A refusal; `error` says what was wrong and where (never the raw input itself).
    static Result Fail(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    /// The value; only valid when Ok().
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    /// Why reading failed; empty when Ok().
    const std::string& Error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

/// A reading that yields nothing but may still be refused (applying an overlay file, say).
template <>
class [[nodiscard]] Result<void> {
public:
    static Result Of() { return Result(); }
    static Result Fail(std::string error) {
        Result r;
        r.failed_ = true;
        r.error_ = std::move(error);
        return r;
    }

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    Result() = default;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
