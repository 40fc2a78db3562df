/*
 * Checks that a pool hands out free objects oldest first, takes back only what it gave out, and
 * never gives one object to two holders at once. The first two tests compare pointers from a few
 * Get and Release calls on one thread. The last lets several threads mark the objects they hold
 * and look for foreign marks, then checks that the released objects are reused.
 */
#include "core/containers/ObjectPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace stalwyn {
namespace {

struct Item {
    int owner = -1;  // which thread holds it; -1 while free
};

// Release order decides reuse order: a goes back before b, so a comes out first. A stack-like pool
// would return b.
TEST(ObjectPoolTest, HandsOutTheOldestFreeObjectFirst) {
    ObjectPool<Item> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    ASSERT_NE(a, b);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_NE(pool.Get(), a) << "a third Get with nothing free makes a new object";
}

// Had the repeated release been pooled, both later Gets would return a and two holders would share
// it. The foreign object and the null are ignored in the same way.
TEST(ObjectPoolTest, RefusesObjectsThatAreNotOut) {
    ObjectPool<Item> pool;
    auto a = pool.Get();
    pool.Release(a);
    pool.Release(a);  // second release: refused, not pooled twice
    pool.Release(std::make_shared<Item>());
    pool.Release(nullptr);
    auto first = pool.Get();
    auto second = pool.Get();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST(ObjectPoolTest, ThreadsNeverShareAnObject) {
    ObjectPool<Item> pool;
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::atomic<int> conflicts{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                auto held = pool.Get();
                // Each thread holds two objects at a time, so at most 2 * 8 = 16 are out at once,
                // which is the number taken after the join.
                auto second = pool.Get();
                if (held->owner != -1 || second->owner != -1) ++conflicts;
                held->owner = second->owner = t;
                // Yielding while the marks are set gives another thread the chance to take the
                // same object, which the next check would notice.
                std::this_thread::yield();
                if (held->owner != t || second->owner != t) ++conflicts;
                held->owner = second->owner = -1;
                pool.Release(held);
                pool.Release(second);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(conflicts.load(), 0);

    // Every object made went back: taking them all again makes no new one.
    std::vector<std::shared_ptr<Item>> all;
    for (int i = 0; i < 2 * kThreads; ++i) all.push_back(pool.Get());
    for (auto& item : all) pool.Release(item);
    std::vector<std::shared_ptr<Item>> again;
    for (int i = 0; i < 2 * kThreads; ++i) again.push_back(pool.Get());
    // The vector all still owns its objects, so a newly made one could not reuse an old address
    // and pass as known.
    for (const auto& item : again) {
        EXPECT_NE(std::find(all.begin(), all.end(), item), all.end());
    }
}

}  // namespace
}  // namespace stalwyn
