// The engine console and its threaded log-message notification.
#include "platform/device/Console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace stalwyn::engine;

namespace probe {
// Has a named namespace because the expected message spells out the qualified name,
// "probe::BadThing: bad". Deriving from std::logic_error shows that the type's own name is
// reported, not its base's.
struct BadThing : std::logic_error {
    using std::logic_error::logic_error;
};
}  // namespace probe

namespace {

struct Message {
    std::string condition;
    std::string stackTrace;
    LogType type;
    // The thread the subscriber was called on, taken inside the callback.
    std::thread::id thread;
};

// Records every message it receives; safe to call from many threads.
class Recorder {
public:
    // The returned function holds a bare pointer to this recorder, so the recorder must outlive
    // every message logged while it is subscribed.
    Console::Subscriber subscriber() {
        return [this](const std::string& c, const std::string& s, LogType t) {
            std::lock_guard lock(mutex_);
            messages_.push_back({c, s, t, std::this_thread::get_id()});
        };
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::vector<Message> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::vector<Message> messages_;
};

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Console::Reset();
        // Has to follow Reset, which turns the echo back on. The console's state is static and
        // would otherwise carry over from one test to the next.
        Console::SetEchoToStderr(false);
    }
    void TearDown() override { Console::Reset(); }
};

TEST_F(ConsoleTest, EachOperationRaisesItsTypeWithTheText) {
    Recorder r;
    Console::Subscribe(r.subscriber());
    Console::Log("plain");
    Console::LogWarning("warn");
    Console::LogError("err");
    Console::Write(LogType::Assert, "assert", "at somewhere");
    Console::LogException(std::runtime_error("boom"));
    Console::LogException(probe::BadThing("bad"), "frame 1\nframe 2");

    const std::vector<std::tuple<std::string, std::string, LogType>> expected = {
        {"plain", "", LogType::Log},
        {"warn", "", LogType::Warning},
        {"err", "", LogType::Error},
        {"assert", "at somewhere", LogType::Assert},
        {"std::runtime_error: boom", "", LogType::Exception},
        {"probe::BadThing: bad", "frame 1\nframe 2", LogType::Exception},
    };
    const auto got = r.messages();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].condition, std::get<0>(expected[i])) << i;
        EXPECT_EQ(got[i].stackTrace, std::get<1>(expected[i])) << i;
        EXPECT_EQ(got[i].type, std::get<2>(expected[i])) << i;
        // Subscribers run on the logging thread, before the logging call returns; that is why the
        // messages can be read above without waiting.
        EXPECT_EQ(got[i].thread, std::this_thread::get_id()) << i;
    }
}

TEST_F(ConsoleTest, LogTypeNumbersAndNames) {
    const std::vector<std::tuple<LogType, int, const char*>> cases = {
        {LogType::Error, 0, "Error"},         {LogType::Assert, 1, "Assert"},
        {LogType::Warning, 2, "Warning"},     {LogType::Log, 3, "Log"},
        {LogType::Exception, 4, "Exception"},
    };
    for (const auto& [type, number, name] : cases) {
        // Pins the numeric values, so reordering the enumerators fails here even though the names
        // still match.
        EXPECT_EQ(static_cast<int>(type), number);
        EXPECT_STREQ(LogTypeName(type), name);
    }
}

TEST_F(ConsoleTest, MessagesFromEightThreadsAllArriveOnTheirOwnThreadInOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    Recorder r;
    Console::Subscribe(r.subscriber());
    // Holds the threads back until all eight exist, so that their logging overlaps instead of
    // running one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ids(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread writes only its own slot of a vector sized beforehand, and the slots are
            // read after the joins, so no lock is needed.
            ids[t] = std::this_thread::get_id();
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                Console::Log(std::to_string(t) + ":" + std::to_string(i));
        });
    }
    go = true;
    for (auto& th : threads) th.join();

    const auto got = r.messages();
    ASSERT_EQ(got.size(), static_cast<size_t>(kThreads * kPerThread));
    // Holds the next number expected from each thread. Messages of different threads may
    // interleave freely, but each thread's own must count up from 0: "3:17" is accepted only when
    // next[3] is 17, which then becomes 18.
    std::vector<int> next(kThreads, 0);
    for (const auto& m : got) {
        const auto colon = m.condition.find(':');
        const int t = std::stoi(m.condition.substr(0, colon));
        const int i = std::stoi(m.condition.substr(colon + 1));
        // Stops at the first mismatch, since the counter would be out of step for the messages
        // after it.
        ASSERT_EQ(i, next[t]) << "thread " << t << " out of order";
        ASSERT_EQ(m.thread, ids[t]) << "raised on another thread";
        next[t]++;
    }
}

TEST_F(ConsoleTest, SubscribingAndUnsubscribingWhileThreadsLogLosesNothingForOthers) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    std::atomic<int> steady{0};
    // Subscribed before any thread logs and never removed, so it must see every message whatever
    // the churning thread does.
    Console::Subscribe([&](const std::string&, const std::string&, LogType) { steady++; });
    std::atomic<bool> done{false};
    std::thread churn([&] {
        // Declared outside the loop so that it outlives each single subscription: a logging thread
        // may still be inside the callback when Unsubscribe is called. It lasts until this thread
        // ends, after all loggers are joined.
        std::atomic<int> sink{0};
        while (!done.load()) {
            const auto id = Console::Subscribe(
                [&](const std::string&, const std::string&, LogType) { sink++; });
            Console::Unsubscribe(id);
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kPerThread; ++i) Console::LogWarning("w");
        });
    for (auto& th : threads) th.join();
    // Set only after the loggers are joined, so subscriptions keep changing for as long as
    // messages are logged. Without it the join below would never return.
    done = true;
    churn.join();
    // 8 threads with 1000 messages each give exactly 8000; a lost or doubled call changes the sum.
    EXPECT_EQ(steady.load(), kThreads * kPerThread);
    EXPECT_EQ(Console::subscriberCount(), 1u);
}

TEST_F(ConsoleTest, UnsubscribedReceiverGetsNothingMore) {
    Recorder a, b;
    const auto idA = Console::Subscribe(a.subscriber());
    Console::Subscribe(b.subscriber());
    Console::Log("one");
    Console::Unsubscribe(idA);
    Console::Unsubscribe(idA);     // twice is harmless
    Console::Unsubscribe(987654);  // unknown too
    Console::Log("two");
    // Receiver a has "one" only, while b has both messages: removing one subscriber leaves the
    // other in place.
    EXPECT_EQ(a.messages().size(), 1u);
    EXPECT_EQ(b.messages().size(), 2u);
    EXPECT_NE(idA, 0u);
}

TEST_F(ConsoleTest, EmptySubscriberIsRefused) {
    // nullptr becomes an empty std::function, which would throw when called. It is refused on
    // subscribing, and the count below shows that nothing was stored.
    EXPECT_THROW(Console::Subscribe(nullptr), std::invalid_argument);
    EXPECT_EQ(Console::subscriberCount(), 0u);
}

TEST_F(ConsoleTest, ThrowingSubscriberDoesNotStopTheOthers) {
    Recorder after;
    // Joins ahead of the recorder, so with calls made in joining order an exception that ended the
    // round would leave the recorder empty.
    Console::Subscribe([](const std::string&, const std::string&, LogType) {
        throw std::runtime_error("subscriber fault");
    });
    Console::Subscribe(after.subscriber());
    EXPECT_NO_THROW(Console::LogError("x"));
    EXPECT_EQ(after.messages().size(), 1u);
}

TEST_F(ConsoleTest, SubscriberThatLogsDoesNotRaiseItselfAgain) {
    int calls = 0;
    Console::Subscribe([&](const std::string& c, const std::string&, LogType) {
        ++calls;
        // Logs from inside the callback. If this message were delivered to the same subscriber,
        // each call would cause another without end; instead calls stays at 1.
        Console::Log("echo of " + c);
    });
    Console::Log("first");
    EXPECT_EQ(calls, 1);
    Console::Log("second");  // the guard is per message, not left set
    EXPECT_EQ(calls, 2);
}

TEST_F(ConsoleTest, EchoSettingAndReset) {
    EXPECT_FALSE(Console::echoToStderr());
    Console::Subscribe([](const std::string&, const std::string&, LogType) {});
    Console::Reset();
    // SetUp had switched the echo off, so finding it on shows that Reset restores the default as
    // well as dropping subscribers.
    EXPECT_TRUE(Console::echoToStderr());
    EXPECT_EQ(Console::subscriberCount(), 0u);
}

TEST_F(ConsoleTest, TheEchoShowsEachMessageAsOneLineHoweverItsTextEnds) {
    const struct {
        LogType type;
        // echoed is the exact text expected on stderr, prefix and final line break included.
        std::string condition, trace, echoed;
    } cases[] = {
        {LogType::Log, "plain", "", "[Log] plain\n"},
        // Log lines of the client's loggers end in their own line break.
        {LogType::Log, "a log line\n", "", "[Log] a log line\n"},
        {LogType::Warning, "from a file\r\n", "", "[Warning] from a file\n"},
        {LogType::Error, "failed\n", "frame 1\nframe 2\n", "[Error] failed\nframe 1\nframe 2\n"},
        {LogType::Log, "two\nlines", "", "[Log] two\nlines\n"},
    };
    // SetUp turned the echo off, and the captured text would be empty without this.
    Console::SetEchoToStderr(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        ::testing::internal::CaptureStderr();
        Console::Write(c.type, c.condition, c.trace);
        // Line breaks at the end of the condition and the trace are dropped before one is added,
        // while inner ones stay: "failed\n" with "frame 1\nframe 2\n" gives three lines and no
        // blank one between them.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.echoed);
    }
}

}  // namespace
