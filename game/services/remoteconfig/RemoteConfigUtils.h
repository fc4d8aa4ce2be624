// Reading remote values into the game's records. Records list their fields once (`Fields()`, see
// game/core/RecordField.h); both CastToClass and the merge of remote keys walk that one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Result.h"
#include "game/core/TypeName.h"
#include "game/services/remoteconfig/IRemoteConfigService.h"

namespace game {

/// A record whose fields are listed by `static constexpr Fields()`.
template <class R>
concept FieldRecord = requires {
    R::Fields();
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

/// The scalar kinds the remote values convert to.
template <class T>
concept RemoteScalar =
    std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

class RemoteConfigUtils {
public:
    /// A new record of type R read from JSON text. Members are taken by field name; numbers and booleans
    /// may also arrive as text ("70", "true"). A missing member or one that cannot be converted keeps the
    /// record's default and is logged as a warning; text that is not a JSON object leaves every default.
    template <FieldRecord R>
    static R CastToClass(std::string_view json) {
        R record{};
        const engine::Result<nlohmann::json> map = ParseObject(json);
        if (map) ReadStrict(*map, record);
        std::apply(
            [&](const auto&... field) {
                (CastField<R>(map ? &*map : nullptr, field, record, map.Error()), ...);
            },
            R::Fields());
        return record;
    }

    /// Fills the members of `record` whose JSON type is exactly the field's (a bool from a JSON boolean, a
    /// string from a JSON string...); everything else is left as it is, silently.
    template <FieldRecord R>
    static void ReadStrict(const nlohmann::json& object, R& record) {
        if (!object.is_object()) return;
        std::apply(
            [&](const auto&... field) {
                (
                    (void)[&] {
                        const auto it = object.find(field.name);
                        if (it != object.end()) ReadStrictValue(*it, record.*field.member);
                    }(),
                    ...);
            },
            R::Fields());
    }

    /// Loose conversion by the target's type: numbers and booleans may be text, a bool may be a number, a
    /// float an integer; false (and `out` unchanged) when the value cannot become that type.
    static bool ConvertScalar(const nlohmann::json& value, std::string& out);
    static bool ConvertScalar(const nlohmann::json& value, bool& out);
    static bool ConvertScalar(const nlohmann::json& value, int32_t& out);
    static bool ConvertScalar(const nlohmann::json& value, int64_t& out);
    static bool ConvertScalar(const nlohmann::json& value, float& out);
    static bool ConvertScalar(const nlohmann::json& value, double& out);

    /// The text a nested record is read from: a string as it is, an object or array as JSON, a scalar in
    /// its text form.
    static std::string ValueText(const nlohmann::json& value);

    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "grey"...); false (and `out`
    /// unchanged) for anything else.
    static bool TryParseHtmlString(std::string_view text, engine::Color& out);

    /// Parses JSON text that must be an object; anything else is refused. Never throws; deep nesting is
    /// refused.
    static engine::Result<nlohmann::json> ParseObject(std::string_view text);

    /// The service's value for `key`, converted by the field's type into `field`. Throws (std::exception)
    /// when the value cannot be converted; the field is then unchanged. Colours and records change only
    /// when the value is non-empty (and, for colours, parses).
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, std::string& field);
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, float& field);
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, int32_t& field);
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, bool& field);
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, engine::Color& field);
    template <FieldRecord R>
    static void ReadKey(const IRemoteConfigService& service, std::string_view key, R& field) {
        const std::string text = service.GetValue(key).StringValue();
        if (!text.empty()) field = CastToClass<R>(text);
    }

private:
    template <class T>
    static void ReadStrictValue(const nlohmann::json& value, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) out = value.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
            if (value.is_number_integer()) ConvertScalar(value, out);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            if (value.is_number()) ConvertScalar(value, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) out = value.get<std::string>();
        } else if constexpr (FieldRecord<T>) {
            if (value.is_object()) ReadStrict(value, out);
        } else if constexpr (kIsVector<T>) {
            if (!value.is_array()) return;
            T items;
            for (const auto& element : value) {
                typename T::value_type item{};
                ReadStrictValue(element, item);
                items.push_back(std::move(item));
            }
            out = std::move(items);
        }
    }

    template <class R, class Field>
    static void CastField(const nlohmann::json* map, const Field& field, R& record,
                          const std::string& parseError) {
        using T = std::remove_cvref_t<decltype(record.*field.member)>;
        if constexpr (RemoteScalar<T> || FieldRecord<T>) {
            if (!map) return WarnField<R>(field.name, parseError);
            const auto it = map->find(field.name);
            if (it == map->end()) return WarnField<R>(field.name, "the key is not present");
            if constexpr (RemoteScalar<T>) {
                if (!ConvertScalar(*it, record.*field.member))
                    WarnField<R>(field.name, std::string("a JSON ") + it->type_name() +
                                                 " does not convert to " + KindName<T>());
            } else {
                const std::string text = ValueText(*it);
                if (!text.empty()) record.*field.member = CastToClass<T>(text);
            }
        }
        // Lists and other kinds are left to the strict reader.
    }

    template <class R>
    static void WarnField(std::string_view name, const std::string& error) {
        engine::Log::Warning("RemoteConfig dont have Key " + std::string(name) + " on " + TypeName<R>() +
                             " \n " + error);
    }

    template <class T>
    static const char* KindName() {
        if constexpr (std::is_same_v<T, std::string>) return "a string";
        if constexpr (std::is_same_v<T, bool>) return "a boolean";
        if constexpr (std::is_same_v<T, int32_t>) return "a 32-bit integer";
        if constexpr (std::is_same_v<T, int64_t>) return "a 64-bit integer";
        return "a number";
    }
};

}  // namespace game
