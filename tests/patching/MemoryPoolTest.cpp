#include "patching/native/MemoryPool.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace stalwyn {
namespace {

TEST(MemoryPool, ReturnedBlocksAreReusedInOrderAndAgeOut) {
    MemoryPool pool(64);
    std::vector<void*> blocks;
    for (int i = 0; i < 13; ++i) blocks.push_back(pool.Alloc());
    for (void* p : blocks) pool.Free(p);
    ASSERT_EQ(pool.cached().size(), 13u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pool.Alloc(), blocks[size_t(i)]) << i;
    // The twelfth allocation released the thirteenth block, which waited through 12 of them.
    EXPECT_TRUE(pool.cached().empty());
    EXPECT_EQ(pool.usedCount(), 12u);
    for (int i = 0; i < 12; ++i) pool.Free(blocks[size_t(i)]);
}

TEST(MemoryPool, FreeIgnoresForeignAndRepeatedAddresses) {
    MemoryPool pool(64);
    void* p = pool.Alloc();
    pool.Free(p);
    pool.Free(p);
    int foreign = 0;
    pool.Free(&foreign);
    EXPECT_EQ(pool.cached().size(), 1u);
    EXPECT_EQ(pool.Alloc(), p) << "the block just returned comes back first";
    pool.Free(p);
}

TEST(MemoryPool, ManyThreadsShareThePool) {
    MemoryPool& pool = MemoryPool_32K::pool();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                void* a = MemoryPool_32K::Alloc();
                void* b = MemoryPool_32K::Alloc();
                static_cast<char*>(a)[0] = 1;
                static_cast<char*>(b)[MemoryPool_32K::Size - 1] = 2;
                MemoryPool_32K::Free(b);
                MemoryPool_32K::Free(a);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(pool.usedCount(), 0u);
    const auto cached = pool.cached();
    EXPECT_EQ(std::set<void*>(cached.begin(), cached.end()).size(), cached.size())
        << "no block is queued twice";
}

}  // namespace
}  // namespace stalwyn
