// Filling a record from a decoded JSON map (string → any value), as the log server sends its records.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/core/RecordCodec.h"
#include "game/core/TypeName.h"
#include "game/core/Value.h"
#include "game/services/remoteconfig/RemoteConfigUtils.h"

namespace game {

class DictionaryUtils {
public:
    /// Fills the fields of `target` whose names are keys of `map`: scalars converted to the field's type
    /// (numbers and booleans may be text), lists element by element, nested records from nested maps,
    /// dictionaries as they are. Fields without a key keep their values; keys without a field are ignored.
    /// A value that cannot be converted, or a `map` that is not an object, is logged and changes nothing.
    template <FieldRecord R>
    static R& Decode(R& target, const nlohmann::json& map) {
        if (!map.is_object()) {
            engine::Log::Warning("Cannot decode " + TypeName<R>() + " from a JSON " + map.type_name() +
                                 "; it needs an object");
            return target;
        }
        std::apply(
            [&](const auto&... field) {
                (
                    (void)[&] {
                        const auto it = map.find(field.name);
                        if (it == map.end()) return;
                        if (!DecodeValue(*it, target.*field.member))
                            engine::Log::Warning("Cannot decode " + TypeName<R>() + "." +
                                                 std::string(field.name) + " from a JSON " + it->type_name() +
                                                 "; it keeps its value");
                    }(),
                    ...);
            },
            R::Fields());
        return target;
    }

private:
    // False when `value` cannot become a T; `out` is then unchanged.
    template <class T>
    static bool DecodeValue(const nlohmann::json& value, T& out) {
        if constexpr (RemoteScalar<T>) {
            return RemoteConfigUtils::ConvertScalar(value, out);
        } else if constexpr (std::is_same_v<T, Dictionary>) {
            return RecordCodec::Convert(value, out);
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = value;
            return true;
        } else if constexpr (kIsVector<T>) {
            if (!value.is_array()) return false;
            T items;
            for (const auto& element : value) {
                typename T::value_type item{};
                if (!DecodeValue(element, item)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (FieldRecord<T>) {
            if (!value.is_object()) return false;
            T fresh{};
            out = std::move(Decode(fresh, value));
            return true;
        } else {
            static_assert(sizeof(T) == 0, "DictionaryUtils::Decode cannot fill a field of this type");
        }
    }
};

}  // namespace game
