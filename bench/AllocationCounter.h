// Counts every global operator new of the benchmark program, so a benchmark can report how many heap
// allocations its measured work made.
#pragma once

#include <atomic>
#include <cstddef>

namespace benchsupport {

/// Allocations made so far by the whole program.
std::size_t Allocations();

}  // namespace benchsupport
