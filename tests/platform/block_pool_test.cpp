/*
 * Checks the block pool by comparing the pointers it hands out and by counting live objects. The
 * first test gives two blocks back, then asks for larger, equal and slightly smaller sizes to see
 * which requests reuse them. The second runs std::allocate_shared over the pool's allocator, past
 * the last strong and then the last weak reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/core/block_pool.h"

namespace plat {
namespace {

TEST(BlockPool, AGivenBackBlockServesTheNextRequestOfItsSizeOnly) {
    void* small = block_pool::Take(40);
    void* middle = block_pool::Take(200);
    std::memset(small, 1, 40);
    std::memset(middle, 2, 200);
    block_pool::Give(small, 40);
    block_pool::Give(middle, 200);

    void* bigger = block_pool::Take(300);
    EXPECT_NE(bigger, small);
    EXPECT_NE(bigger, middle) << "a block too small for the request";
    void* again = block_pool::Take(200);
    EXPECT_EQ(again, middle);
    std::memset(again, 3, 200);  // the whole size asked for is usable
    void* smallAgain = block_pool::Take(33);  // rounded up alike
    EXPECT_EQ(smallAgain, small);

    for (auto [block, bytes] : {std::pair{bigger, 300}, {again, 200}, {smallAgain, 33}}) block_pool::Give(block, bytes);
}

TEST(BlockPool, SharedObjectsMadeThroughItLiveAndDieAsAnyOther) {
    struct Counted {
        int& alive;
        explicit Counted(int& a) : alive(a) { ++alive; }
        ~Counted() { --alive; }
    };
    int alive = 0;
    std::weak_ptr<Counted> watch;
    {
        auto object = std::allocate_shared<Counted>(block_pool::Allocator<Counted>(), alive);
        watch = object;
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(watch.expired());
    watch.reset();  // the count block goes back to the pool with the last weak reference
    // Declared after alive, so it is destroyed first and its destructor still has a valid counter
    // to decrement.
    auto next = std::allocate_shared<Counted>(block_pool::Allocator<Counted>(), alive);
    EXPECT_EQ(alive, 1);
}

}  // namespace
}  // namespace plat
