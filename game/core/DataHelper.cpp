/*
 * Reads and writes the typed entries of a record's key-value map. The setters go through Store,
 * and the int and bool getters through the GetValue template, which replaces an entry of another
 * type with the default. GetString differs: it converts what it finds to text.
 */
#include "game/core/DataHelper.h"

#include "engine/base/Log.h"

namespace game {

// GetValue calls this before overwriting the entry, because `stored` refers to the very value
// about to be replaced.
void DataHelper::ReportWrongType(std::string_view key, std::string_view expected, const Value& stored,
                                 const Value& replacement) {
    // The default replaces the stored value, so the next read finds the right type and stays quiet.
    engine::Log::Warning("Stored value of key '" + engine::Log::Excerpt(key) + "' has type " +
                         TypeName(stored) + ", not " + std::string(expected) + "; using the default " +
                         engine::Log::Excerpt(ValueText(replacement)));
}

const char* DataHelper::TypeName(const Value& value) {
    // The index follows the order of the types in Value, so reordering them there would mislabel
    // them here.
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "bool";
        default:
            return "string";
    }
}

void DataHelper::Store(Dictionary& dict, std::string_view key, Value value) {
    if (auto it = dict.find(key); it != dict.end()) {
        it->second = std::move(value);
    } else {
        dict.emplace(std::string(key), std::move(value));
    }
}

void DataHelper::SetInt(Dictionary& dict, std::string_view key, int32_t value) {
    Store(dict, key, value);
}

int32_t DataHelper::GetInt(Dictionary& dict, std::string_view key, int32_t defaultValue) {
    return GetValue<int32_t>(dict, key, defaultValue);
}

// An absent key counts from 0. At the limit, 2147483647 + 1 stores and returns -2147483648.
int32_t DataHelper::IncreaseInt(Dictionary& dict, std::string_view key, int32_t amount) {
    // Wraps like the 32-bit arithmetic the counters were written with, without signed-overflow UB.
    const auto sum =
        static_cast<int32_t>(static_cast<uint32_t>(GetInt(dict, key, 0)) + static_cast<uint32_t>(amount));
    SetInt(dict, key, sum);
    return sum;
}

void DataHelper::SetString(Dictionary& dict, std::string_view key, std::string value) {
    Store(dict, key, std::move(value));
}

std::string DataHelper::GetString(Dictionary& dict, std::string_view key, std::string defaultValue) {
    auto it = dict.find(key);
    if (it == dict.end()) {
        Store(dict, key, defaultValue);
        return defaultValue;
    }
    // An entry of another type stays as stored and is not reported: an int 5 reads as "5" and
    // remains an int.
    return ValueText(it->second);
}

void DataHelper::SetBool(Dictionary& dict, std::string_view key, bool value) {
    Store(dict, key, value);
}

bool DataHelper::GetBool(Dictionary& dict, std::string_view key, bool defaultValue) {
    return GetValue<bool>(dict, key, defaultValue);
}

}  // namespace game
