// One stored field of a record: the name it has in the file and the member it maps to.
#pragma once

#include <string_view>

namespace game {

/// Each record lists its stored fields once, as a tuple of these returned by `static constexpr Fields()`;
/// saving and loading both walk that one list, so a field cannot be saved and forgotten on load.
template <class Record, class T>
struct Field {
    std::string_view name;
    T Record::*member;
};

// Spelled out for compilers without aggregate deduction (clang before 17, used for the fuzz build).
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

}  // namespace game
