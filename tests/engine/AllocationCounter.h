// Counts every global operator new of this test program, so a test can assert that some work made no
// heap allocation.
#pragma once

#include <cstddef>

namespace enginetest {

/// Allocations made so far by the whole program.
std::size_t Allocations();

}  // namespace enginetest
