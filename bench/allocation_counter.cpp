/*
 * Replaces the plain global operator new and delete with malloc and free, adding one to a
 * per-thread count at each new, so a benchmark can subtract two readings taken around its work.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t g_allocations = 0;
}

namespace bench {
uint64_t AllocationsSoFar() { return g_allocations; }
}  // namespace bench

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would be taken for a failure here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
