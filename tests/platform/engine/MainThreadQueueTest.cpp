// The main-thread queue: order across posting threads, actions queued during a drain, faults.
#include "platform/engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Console.h"

using namespace stalwyn::engine;

namespace {

// Tests the queue on its own, without the engine or its frame loop: the test thread plays the main
// thread and calls Drain() itself. Console output is collected in logged, so that faults in
// actions can be checked.
class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        Console::SetEchoToStderr(false);
        Console::Subscribe([this](const std::string& c, const std::string&, LogType t) {
            // Guards logged whichever thread the callback runs on.
            std::lock_guard lock(mutex);
            logged.emplace_back(c, t);
        });
    }
    // The subscriber captures this, so it must not outlast the fixture.
    void TearDown() override { Console::Reset(); }

    MainThreadQueue queue;
    std::vector<int> ran;  // touched by actions, which run on this thread only
    std::mutex mutex;
    std::vector<std::pair<std::string, LogType>> logged;
};

// Two threads take turns posting; every post happens after the previous one returned, so the
// drain must give the posting order even though the posts come from different threads.
TEST_F(MainThreadQueueTest, ActionsFromTwoThreadsRunInTheOrderTheyWereQueued) {
    constexpr int kPosts = 200;
    std::mutex m;
    std::condition_variable cv;
    int turn = 0;
    auto poster = [&](int parity) {
        for (;;) {
            // The lock is held across the post and the step to the next turn, so turn order and
            // posting order cannot drift apart.
            std::unique_lock lock(m);
            // The first condition lets both threads finish. When turn reaches 200 the parity test
            // fits only the even thread, and without the limit check the odd one would wait for
            // good.
            cv.wait(lock, [&] { return turn >= kPosts || turn % 2 == parity; });
            if (turn >= kPosts) return;
            // The action runs later, when turn has moved on, so it needs its own copy of the
            // number.
            const int n = turn;
            queue.Post([this, n] { ran.push_back(n); });
            ++turn;
            cv.notify_all();
        }
    };
    std::thread even(poster, 0), odd(poster, 1);
    even.join();
    odd.join();

    EXPECT_EQ(queue.Count(), static_cast<size_t>(kPosts));
    EXPECT_EQ(queue.Drain(), static_cast<size_t>(kPosts));
    ASSERT_EQ(ran.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[i], i);
    EXPECT_EQ(queue.Count(), 0u);
}

TEST_F(MainThreadQueueTest, ActionQueuedByAnActionRunsInTheSameDrain) {
    queue.Post([this] {
        ran.push_back(1);
        // Goes behind action 2, which is already waiting, hence the order 1, 2, 3, 4. The drain
        // runs until the queue is empty, not just through what was there at its start.
        queue.Post([this] {
            ran.push_back(3);
            queue.Post([this] { ran.push_back(4); });
        });
    });
    queue.Post([this] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST_F(MainThreadQueueTest, ActionQueuedByAnotherThreadDuringTheDrainRunsInTheSameDrain) {
    std::atomic<bool> posted{false};
    std::thread other;
    queue.Post([&] {
        ran.push_back(1);
        // The action waits here for a post from another thread. If Drain() held the queue's lock
        // while running an action, that post would block and neither thread would get further.
        other = std::thread([&] {
            queue.Post([this] { ran.push_back(2); });
            posted = true;
        });
        while (!posted.load()) std::this_thread::yield();
    });
    EXPECT_EQ(queue.Drain(), 2u);
    other.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, ThrowingActionEndsTheDrainAndTheRestRunNextTime) {
    queue.Post([this] { ran.push_back(1); });
    queue.Post([] { throw std::runtime_error("action failed"); });
    queue.Post([this] { ran.push_back(2); });
    queue.Post([this] { ran.push_back(3); });

    // The count includes the action that threw: one that finished plus one that failed. The two
    // behind it stay queued.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(queue.Count(), 2u);
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].second, LogType::Exception);
        // The message carries the exception's type as well as its text.
        EXPECT_EQ(logged[0].first, "std::runtime_error: action failed");
    }
    // Posted after the fault, it still waits behind the ones left over.
    queue.Post([this] { ran.push_back(4); });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MainThreadQueueTest, ThrowingSomethingOtherThanAnExceptionIsReportedToo) {
    // An int has no what(), so below only the log type is checked. The drain must catch it all the
    // same and stop as it does for an exception.
    queue.Post([] { throw 42; });
    queue.Post([this] { ran.push_back(1); });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(ran.empty());
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].second, LogType::Exception);
    }
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(MainThreadQueueTest, EmptyActionIsRefused) {
    // The refusal reaches the caller at Post(), and nothing enters the queue.
    EXPECT_THROW(queue.Post(nullptr), std::invalid_argument);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST_F(MainThreadQueueTest,
       ManyProducersWhileTheMainThreadDrainsRunEachActionOnceInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 5000;
    // One list per producer, sized up front. The lists need no lock, because the actions that fill
    // them run on the draining thread and not on the producers.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
            // Raised after the producer's last post, so once it reaches kThreads no further posts
            // can come.
            finished++;
        });
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    queue.Post([&] { allOnMain = allOnMain && std::this_thread::get_id() == mainThread; });
    while (finished.load() < kThreads) queue.Drain();
    // Posts made after the loop's last drain, but before the last producer counted itself
    // finished, are still waiting and need this one.
    queue.Drain();
    for (auto& p : producers) p.join();

    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
    EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace
