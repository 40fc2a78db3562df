/*
 * Checks a pool that lends out int lists: lists in use at the same time are distinct, and a list
 * given back is emptied and lent again. The second test has four threads take, fill and return
 * lists at once.
 */
#include "core/containers/List_int_Pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace stalwyn {
namespace {

TEST(List_int_PoolTest, ListsAreDistinctWhileOutAndEmptyWhenTakenAgain) {
    auto first = List_int_Pool::GetKeyList();
    auto second = List_int_Pool::GetKeyList();
    EXPECT_NE(first, second);
    first->assign({1, 2, 3});
    List_int_Pool::GiveBackList(first);
    EXPECT_TRUE(first->empty()) << "emptied on give back";
    auto again = List_int_Pool::GetKeyList();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->empty());
    List_int_Pool::GiveBackList(second);
    List_int_Pool::GiveBackList(again);
    List_int_Pool::GiveBackList(nullptr);  // refused and logged, nothing pooled
}

TEST(List_int_PoolTest, SnapshotsFromManyThreads) {
    std::vector<std::thread> threads;
    std::atomic<int> dirty{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&dirty, t] {
            for (int i = 0; i < 5000; ++i) {
                auto list = List_int_Pool::GetKeyList();
                if (!list->empty()) ++dirty;
                list->push_back(t);
                list->push_back(i);
                // The first element is the thread's own number, so another value means that the
                // list was shared while lent out. Failures are counted and checked after the join.
                if ((*list)[0] != t) ++dirty;
                List_int_Pool::GiveBackList(list);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(dirty.load(), 0);
}

}  // namespace
}  // namespace stalwyn
