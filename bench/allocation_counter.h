#pragma once
// Counts the heap allocations made on this thread (the benchmark binary replaces operator new).
#include <cstdint>

namespace bench {

uint64_t AllocationsSoFar();

}  // namespace bench
