// The reader of the records' CBOR: it builds only what a record can hold, and steps over the rest.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::detail {

struct CborRead {
    nlohmann::json map;       ///< the top-level map, with what a record can use
    std::size_t skipped = 0;  ///< items stepped over (see ReadCborMap)
};

/// Reads a CBOR map with text keys, its scalars (integers, floats, booleans, null, text) and maps nested in
/// it down to `maxMapDepth` levels (the top-level map is level 0). Everything else a well-formed CBOR item
/// may be is stepped over without being built, and counted: a tag (its item is read in its place), an
/// array, a byte string, undefined and the other simple values, an integer beyond 64 bits, an entry whose
/// key is not text, a map deeper than records nest. So a file with one item the
/// reader does not model keeps the rest, and a file of deep or wide unknown values costs no memory.
/// Stepping over never recurses. Throws std::runtime_error when the bytes are not exactly one well-formed
/// CBOR item, or the item is not a map.
CborRead ReadCborMap(std::string_view bytes, int maxMapDepth);

}  // namespace game::detail
