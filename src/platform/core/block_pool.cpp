#include "platform/core/block_pool.h"

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block waiting in the pool is poisoned, so a use after it was given back is still caught.
#define CATNIP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CATNIP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CATNIP_POISON(p, n) ((void)(p), (void)(n))
#define CATNIP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace plat::block_pool {
namespace {

constexpr size_t kGrain = 32;
constexpr size_t kClasses = kLargestPooled / kGrain;

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
size_t ClassBytes(size_t cls) { return (cls + 1) * kGrain; }

// Never destroyed: blocks given back during the program's teardown still have somewhere to go,
// and the free ones stay reachable for the leak checker.
std::vector<void*>* FreeLists() {
    static auto* lists = new std::vector<void*>[kClasses];
    return lists;
}

}  // namespace

void* Take(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestPooled) return ::operator new(bytes);
    const size_t cls = ClassOf(bytes);
    std::vector<void*>& free = FreeLists()[cls];
    if (free.empty()) return ::operator new(ClassBytes(cls));
    void* block = free.back();
    free.pop_back();
    CATNIP_UNPOISON(block, ClassBytes(cls));
    return block;
}

void Give(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    const size_t cls = ClassOf(bytes);
    std::vector<void*>& free = FreeLists()[cls];
    try {
        free.push_back(block);
    } catch (...) {
        ::operator delete(block);
        return;
    }
    CATNIP_POISON(block, ClassBytes(cls));
}

}  // namespace plat::block_pool
