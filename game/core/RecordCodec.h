// The stored form of a record: a CBOR map from field name to value, read back tolerantly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/core/RecordFile.h"
#include "game/core/Value.h"

namespace game {

/// A record type that lists its stored fields (see RecordField.h).
template <class R>
concept StoredRecord = requires {
    R::Fields();
};

/// Encoding: one map entry per field; nested records and dictionaries are nested maps; integers, floats,
/// booleans and strings keep their CBOR types.
///
/// Decoding starts from the record as given (its defaults) and takes only entries whose names it knows,
/// converting each by the field's declared type: a float field accepts an integer (5 gives 5.0), an integer
/// field a float (rounded half to even), a bool field a number or "true"/"false", a string field the text
/// form of any scalar. Unknown entries are ignored; an entry that cannot be converted keeps the default and
/// is logged as a warning. CBOR items a record cannot hold (tags, arrays, undefined, keys that are not
/// text...) are skipped wherever they are, with one warning for the file. Only bytes that are not one
/// well-formed CBOR map fail the whole decode.
class RecordCodec {
public:
    /// The CBOR bytes of `record`.
    template <StoredRecord R>
    static std::string Encode(const R& record) {
        std::string bytes;
        nlohmann::json::to_cbor(ToMap(record), bytes);
        return bytes;
    }

    /// Reads `bytes` into `record`. Throws (nlohmann::json::exception or std::runtime_error) when the bytes
    /// are not a CBOR map; the message says why.
    template <StoredRecord R>
    static void Decode(std::string_view bytes, R& record) {
        FromMap(ParseMap(bytes), record);
    }

    /// Loads `data` from `file`, or resets it to defaults when there is nothing usable (see RecordFile).
    template <StoredRecord R>
    static LoadResult LoadFile(R& data, const std::filesystem::path& file) {
        R loaded{};
        LoadResult result = RecordFile::Load(file, [&](std::string_view bytes) { Decode(bytes, loaded); });
        data = result.status == LoadResult::Status::Loaded ? std::move(loaded) : R{};
        return result;
    }

    /// Writes `data` to `file` atomically (see RecordFile).
    template <StoredRecord R>
    static engine::IoResult SaveFile(const R& data, const std::filesystem::path& file) {
        return RecordFile::Save(file, [&] { return Encode(data); });
    }

    /// The map that Encode serialises.
    template <StoredRecord R>
    static nlohmann::json ToMap(const R& record) {
        nlohmann::json map = nlohmann::json::object();
        std::apply(
            [&](const auto&... field) {
                ((map[std::string(field.name)] = ToJson(record.*field.member)), ...);
            },
            R::Fields());
        return map;
    }

    /// Applies the known entries of `map` to `record`; `where` prefixes field names in warnings.
    template <StoredRecord R>
    static void FromMap(const nlohmann::json& map, R& record, const std::string& where = {}) {
        std::apply(
            [&](const auto&... field) { (ReadField(map, field.name, record.*field.member, where), ...); },
            R::Fields());
    }

    /// The bytes as a CBOR map; throws when they are not one.
    static nlohmann::json ParseMap(std::string_view bytes);

    static nlohmann::json ToJson(int32_t value) { return value; }
    static nlohmann::json ToJson(float value) { return static_cast<double>(value); }
    static nlohmann::json ToJson(bool value) { return value; }
    static nlohmann::json ToJson(const std::string& value) { return value; }
    static nlohmann::json ToJson(const Dictionary& value);
    template <StoredRecord R>
    static nlohmann::json ToJson(const R& value) {
        return ToMap(value);
    }

    /// Conversions by declared type; false when `stored` cannot become that type (`out` is then unchanged).
    static bool Convert(const nlohmann::json& stored, int32_t& out);
    static bool Convert(const nlohmann::json& stored, float& out);
    static bool Convert(const nlohmann::json& stored, bool& out);
    static bool Convert(const nlohmann::json& stored, std::string& out);
    static bool Convert(const nlohmann::json& stored, Dictionary& out);

private:
    template <class T>
    static void ReadField(const nlohmann::json& map, std::string_view name, T& member,
                          const std::string& where) {
        const auto it = map.find(name);
        if (it == map.end()) return;
        if constexpr (StoredRecord<T>) {
            if (it->is_object()) {
                FromMap(*it, member, Path(where, name));
                return;
            }
        } else {
            if (Convert(*it, member)) return;
        }
        WarnUnconverted(Path(where, name), *it);
    }

    static std::string Path(const std::string& where, std::string_view name);
    static void WarnUnconverted(const std::string& field, const nlohmann::json& stored);
};

}  // namespace game
