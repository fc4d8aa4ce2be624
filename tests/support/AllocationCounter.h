// Counts every global operator new of the program that links it (a test or the benchmarks), so a test
// can assert that some work made no heap allocation and a benchmark can report how many it made.
#pragma once

#include <cstddef>

namespace testsupport {

/// Allocations made so far by the whole program.
std::size_t Allocations();

}  // namespace testsupport
