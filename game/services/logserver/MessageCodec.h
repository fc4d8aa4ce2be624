// JSON form of the log-server messages. Each message class lists its fields once (`Fields()`, a tuple of
// game::Field, see game/core/RecordField.h, and of Secret) after the fields of its base (`BaseFields()`);
// encoding, decoding and the debug log's text all walk that one list, so a field cannot be sent and then
// forgotten when read back, nor an identifier be declared and then shown whole.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/core/RecordField.h"

namespace game {

/// A field that identifies the device, the push registration or a purchase: sent whole, but the debug log
/// shows only its first characters, enough to tell two apart.
template <class Record, class T>
struct Secret {
    std::string_view name;
    T Record::*member;
};

template <class Record, class T>
Secret(std::string_view, T Record::*) -> Secret<Record, T>;

/// A message type whose fields are listed by `BaseFields()` and `Fields()`.
template <class M>
concept MessageRecord = requires {
    M::BaseFields();
    M::Fields();
};

class MessageCodec {
public:
    /// Every field of `M`, base fields first, in declaration order.
    template <MessageRecord M>
    static constexpr auto AllFields() {
        return std::tuple_cat(M::BaseFields(), M::Fields());
    }

    /// The message as a JSON object, one member per field.
    template <MessageRecord M>
    static nlohmann::json Encode(const M& message) {
        nlohmann::json object = nlohmann::json::object();
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = ToJson(message.*field.member)), ...);
            },
            AllFields<M>());
        return object;
    }

    /// The message as one line of JSON for the debug log, its Secret fields cut to their first characters.
    template <MessageRecord M>
    static std::string DebugText(const M& message) {
        nlohmann::json shown = Encode(message);
        std::apply([&](const auto&... field) { (MaskIfSecret(shown, field), ...); }, AllFields<M>());
        return Dump(shown);
    }

    /// Reads the members of `object` into `message` by field name. Members the class does not know are
    /// ignored; a missing member or a null keeps the field as it was. False, with `error` naming the first
    /// bad member, when `object` is not an object or a member has the wrong type or range; `message` may
    /// then be partly changed, so decode into a fresh object and drop it on failure.
    template <MessageRecord M>
    static bool Decode(const nlohmann::json& object, M& message, std::string& error) {
        if (!object.is_object()) {
            error = std::string("expected a JSON object, got ") + object.type_name();
            return false;
        }
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok && ReadField(object, field.name, message.*field.member, error)), ...);
            },
            AllFields<M>());
        return ok;
    }

    static nlohmann::json ToJson(int32_t value) { return value; }
    static nlohmann::json ToJson(int64_t value) { return value; }
    static nlohmann::json ToJson(bool value) { return value; }
    static nlohmann::json ToJson(const std::string& value) { return value; }
    static nlohmann::json ToJson(const std::optional<std::string>& value);
    static nlohmann::json ToJson(const std::map<std::string, std::string>& value);
    static nlohmann::json ToJson(const nlohmann::json& value) { return value; }

    /// Conversions by declared type; false (with `out` unchanged) when `in` cannot become that type. A
    /// number converts to an integer only when it is whole and in range (5.0 gives 5, 5.5 and 1e20 fail).
    static bool Convert(const nlohmann::json& in, int32_t& out);
    static bool Convert(const nlohmann::json& in, int64_t& out);
    static bool Convert(const nlohmann::json& in, bool& out);
    static bool Convert(const nlohmann::json& in, std::string& out);
    static bool Convert(const nlohmann::json& in, std::optional<std::string>& out);
    static bool Convert(const nlohmann::json& in, std::map<std::string, std::string>& out);
    static bool Convert(const nlohmann::json& in, nlohmann::json& out);

    /// The type a field expects, for error texts ("32-bit integer").
    static const char* Expected(const int32_t&) { return "a 32-bit integer"; }
    static const char* Expected(const int64_t&) { return "a 64-bit integer"; }
    static const char* Expected(const bool&) { return "a boolean"; }
    static const char* Expected(const std::string&) { return "a string"; }
    static const char* Expected(const std::optional<std::string>&) { return "a string or null"; }
    static const char* Expected(const std::map<std::string, std::string>&) { return "an object of strings"; }
    static const char* Expected(const nlohmann::json&) { return "any JSON value"; }

private:
    template <class Record, class T>
    static void MaskIfSecret(nlohmann::json&, const Field<Record, T>&) {}
    template <class Record, class T>
    static void MaskIfSecret(nlohmann::json& shown, const Secret<Record, T>& field) {
        Mask(shown, field.name);
    }
    /// Cuts the string member `name` of `shown` to its first characters (an absent one stays null).
    static void Mask(nlohmann::json& shown, std::string_view name);
    static std::string Dump(const nlohmann::json& shown);

    template <class T>
    static bool ReadField(const nlohmann::json& object, std::string_view name, T& member,
                          std::string& error) {
        const auto it = object.find(name);
        if (it == object.end()) return true;
        // A null where a value is expected reads as "not sent"; the nullable types take it as null.
        if (it->is_null() && !AcceptsNull(member)) return true;
        if (Convert(*it, member)) return true;
        error =
            "member \"" + std::string(name) + "\" should be " + Expected(member) + ", got " + it->type_name();
        return false;
    }
    template <class T>
    static bool AcceptsNull(const T&) {
        return false;
    }
    static bool AcceptsNull(const std::optional<std::string>&) { return true; }
    static bool AcceptsNull(const nlohmann::json&) { return true; }
};

}  // namespace game
