#pragma once
// Small blocks of memory kept by size and handed out again, for what the frame loop makes and
// frees over and over (timed routines, their states, delayed calls): once the pool holds as many
// blocks of a size as were ever in use at once, making another costs no allocation. Blocks are
// never given back to the system. Main thread only, like everything that uses it.
#include <cstddef>
#include <new>

namespace plat::block_pool {

// Blocks up to this size are pooled; larger ones come from operator new.
inline constexpr size_t kLargestPooled = 2048;

void* Take(size_t bytes);
// `bytes` as given to Take.
void Give(void* block, size_t bytes) noexcept;

// For std::allocate_shared: the object and its count in one pooled block.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace plat::block_pool
