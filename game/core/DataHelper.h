// Typed reads and writes in a record's key-value store. Every read of an absent key stores the default it
// returns, so the key exists from then on and is saved with the record. A stored value of another type
// (a damaged or hand-edited record) is treated like an absent one: the read logs it once and stores and
// returns the default, so no stored byte can stop the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/Value.h"

namespace game {

class DataHelper {
public:
    /// Stores `value` under `key`, replacing any value of any type.
    static void SetInt(Dictionary& dict, std::string_view key, int32_t value);
    /// The stored integer; an absent key, or one holding another type (logged), first gets `defaultValue`.
    static int32_t GetInt(Dictionary& dict, std::string_view key, int32_t defaultValue = 0);
    /// Stores and returns GetInt(key, 0) + amount.
    static int32_t IncreaseInt(Dictionary& dict, std::string_view key, int32_t amount = 0);
    static void SetString(Dictionary& dict, std::string_view key, std::string value);
    /// The stored value's text form (ints in decimal, bools "True"/"False"); an absent key first gets
    /// `defaultValue`. Never throws a type error.
    static std::string GetString(Dictionary& dict, std::string_view key, std::string defaultValue = "");
    static void SetBool(Dictionary& dict, std::string_view key, bool value);
    /// The stored boolean; an absent key, or one holding another type (logged), first gets `defaultValue`.
    static bool GetBool(Dictionary& dict, std::string_view key, bool defaultValue = false);

    /// Stores `value` (int32_t, bool, a string, or a Value).
    template <class T>
    static void SetValue(Dictionary& dict, std::string_view key, T value) {
        Store(dict, key, Value(std::move(value)));
    }

    /// The stored value as a T (int32_t, bool, std::string, or Value for any type); an absent key, or one
    /// holding another type than T (logged), first gets `defaultValue`.
    template <class T>
    static T GetValue(Dictionary& dict, std::string_view key, T defaultValue) {
        static_assert(std::is_same_v<T, Value> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                          std::is_same_v<T, std::string>,
                      "a stored value is an int32_t, a bool or a std::string");
        auto it = dict.find(key);
        if (it == dict.end()) {
            Store(dict, key, Value(defaultValue));
            return defaultValue;
        }
        if constexpr (std::is_same_v<T, Value>) {
            return it->second;
        } else {
            if (const T* stored = std::get_if<T>(&it->second)) return *stored;
            ReportWrongType(key, TypeName(Value(T{})), it->second, Value(defaultValue));
            it->second = defaultValue;
            return defaultValue;
        }
    }

    /// Whether `key` is present in any string-keyed map.
    template <class Map>
    static bool HasKeyDictionary(const Map& dict, std::string_view key) {
        return dict.find(typename Map::key_type(key)) != dict.end();
    }

    /// Removes `key` if present.
    template <class Map>
    static void DeleteKeyDictionary(Map& dict, std::string_view key) {
        dict.erase(typename Map::key_type(key));
    }

    /// "int", "bool" or "string".
    static const char* TypeName(const Value& value);

private:
    static void Store(Dictionary& dict, std::string_view key, Value value);
    static void ReportWrongType(std::string_view key, std::string_view expected, const Value& stored,
                                const Value& replacement);
};

}  // namespace game
