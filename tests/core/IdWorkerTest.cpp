/*
 * Checks that ids carry a millisecond time, a worker number from 0 to 1023 and a sequence from 0
 * to 4095, and that they stay unique when a millisecond is used up, when the clock is set back and
 * when threads share one generator. A fake clock handed to the constructor drives the time cases,
 * so waits end after a known number of reads. The remaining tests cover how the worker number is
 * derived from network addresses, with a random number when none is usable.
 */
#include "core/ids/IdWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace stalwyn {
namespace {

constexpr int64_t kT = IdWorker::Epoch + 123456789;

// A clock that stands still for a number of reads and then moves one millisecond per read, so
// busy waits end without real time passing.
struct FakeClock {
    int64_t now = kT;
    // The default keeps the clock at one value for the whole test unless Set is called.
    int64_t frozenReads = std::numeric_limits<int64_t>::max();
    int64_t reads = 0;

    int64_t Read() {
        ++reads;
        // The count is raised before the test, so exactly frozenReads reads return the old value.
        // After Set(ms, 1) the first read gives ms and the second ms + 1.
        if (reads > frozenReads) ++now;
        return now;
    }
    void Set(int64_t ms, int64_t frozenFor) {
        now = ms;
        // reads is not reset by Set, so the limit is counted from the reads made so far.
        frozenReads = reads + frozenFor;
    }
};

class IdWorkerOnFakeClock : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The lambda holds its own shared_ptr to the clock, which must be declared before worker
    // because this initializer copies it.
    IdWorker worker{321, [c = clock] { return c->Read(); }};
};

TEST_F(IdWorkerOnFakeClock, IdsOfOneMillisecondDifferOnlyInTheSequence) {
    const int64_t first = worker.NextId();
    const int64_t second = worker.NextId();
    // The sequence fills the lowest bits, so the next id of the same millisecond is larger by
    // exactly 1.
    EXPECT_EQ(second - first, 1);
    const auto info = IdWorker::ParseId(first);
    EXPECT_EQ(info.Timestamp, kT);
    EXPECT_EQ(info.WorkerId, 321);
    EXPECT_EQ(info.Sequence, 0);
    EXPECT_EQ(IdWorker::ParseId(second).Sequence, 1);
}

TEST_F(IdWorkerOnFakeClock, The4097thIdOfAMillisecondWaitsForTheNext) {
    // The clock stands still for 4096 reads, one for each id, and for one more that finds the
    // sequence used up; the read after that gives kT + 1.
    clock->Set(kT, 4097);
    int64_t last = 0;
    for (int i = 0; i < 4096; ++i) last = worker.NextId();
    EXPECT_EQ(IdWorker::ParseId(last).Sequence, 4095);
    const auto next = IdWorker::ParseId(worker.NextId());
    EXPECT_EQ(next.Timestamp, kT + 1);
    EXPECT_EQ(next.Sequence, 0);
}

TEST_F(IdWorkerOnFakeClock, AClockSetBackIsWaitedOutWithoutRepeats) {
    const int64_t before = worker.NextId();
    // Read n after this call gives kT - 2001 + n, so the first read past the old stamp is number
    // 2002. Reaching kT again is not enough, as the expected stamp kT + 1 shows.
    clock->Set(kT - 2000, 1);  // two seconds back, then forward one millisecond per read
    const int64_t readsBefore = clock->reads;
    const int64_t after = worker.NextId();
    EXPECT_GT(after, before);
    const auto info = IdWorker::ParseId(after);
    EXPECT_EQ(info.Timestamp, kT + 1);
    EXPECT_EQ(info.Sequence, 0);
    EXPECT_GE(clock->reads - readsBefore, 2001) << "waited until the clock passed the last stamp";

    std::set<int64_t> seen{before, after};
    for (int i = 0; i < 5000; ++i) {
        // Sets the clock back five times in the run, so an id built from a time already used would
        // collide in the set.
        if (i % 1000 == 0) clock->Set(clock->now - 3, 2);
        ASSERT_TRUE(seen.insert(worker.NextId()).second);
    }
}

TEST(IdWorkerTest, ParseIdReadsBackEveryField) {
    struct Case {
        int64_t ms;
        int64_t worker;
        int64_t sequence;
    };
    // The rows take the fields to their limits: all zero, the largest worker and sequence, a time
    // 2^40 ms after Epoch, and one 5 ms before it, whose negative offset must survive the round
    // trip.
    for (const auto& c :
         {Case{IdWorker::Epoch, 0, 0}, Case{kT, 1023, 4095},
          Case{IdWorker::Epoch + (int64_t(1) << 40), 512, 7}, Case{IdWorker::Epoch - 5, 3, 9}}) {
        FakeClock clock;
        clock.now = c.ms;
        // The lambda refers to the local clock, which is declared first and so outlives the
        // worker.
        IdWorker worker(c.worker, [&clock] { return clock.Read(); });
        int64_t id = 0;
        // The clock stands still, so the sequence counts up from 0 and reaching sequence 9 takes
        // ten calls.
        for (int64_t i = 0; i <= c.sequence; ++i) id = worker.NextId();
        const auto info = IdWorker::ParseId(id);
        EXPECT_EQ(info.Id, id);
        EXPECT_EQ(info.Timestamp, c.ms);
        EXPECT_EQ(info.GenerateTime.time_since_epoch().count(), c.ms);
        EXPECT_EQ(info.WorkerId, c.worker);
        EXPECT_EQ(info.Sequence, c.sequence);
    }
}

TEST(IdWorkerTest, RefusesWorkerIdsOutsideTenBits) {
    for (const int64_t bad : {int64_t(-1), int64_t(1024)}) {
        try {
            IdWorker worker(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const std::invalid_argument& e) {
            // The exact text is part of the check; it says that the machine id must be between 0
            // and 1023.
            EXPECT_STREQ(e.what(), "机器ID必须在0到1023之间");
        }
    }
    EXPECT_NO_THROW(IdWorker(0));
    EXPECT_NO_THROW(IdWorker(1023));
}

using Type = IdWorker::NetworkInterfaceType;

TEST(IdWorkerTest, WorkerIdComesFromTheFirstWiredOrWirelessAddress) {
    const std::vector<uint8_t> mac{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};    // MD5 gives 501
    const std::vector<uint8_t> other{0x02, 0x42, 0xAC, 0x11, 0x00, 0x02};  // MD5 gives 547
    struct Case {
        const char* name;
        std::vector<IdWorker::NetworkInterface> interfaces;
        int64_t expected;
    };
    // The skipping case gives the loopback the other address, so using it by mistake would yield
    // 547 and not 501. The last case shows that list order decides between two usable interfaces.
    const std::vector<Case> cases = {
        {"Ethernet", {{"eth0", Type::Ethernet, mac}}, 501},
        {"Wireless", {{"wlan0", Type::Wireless80211, other}}, 547},
        {"Gigabit", {{"eth1", Type::GigabitEthernet, mac}}, 501},
        {"SkipsLoopbackAndEmptyAddresses",
         {{"lo", Type::Other, other},
          {"eth0", Type::Ethernet, {}},
          {"wlan0", Type::Wireless80211, mac}},
         501},
        {"FirstOneWins", {{"eth0", Type::Ethernet, other}, {"eth1", Type::Ethernet, mac}}, 547},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdWorker::GenerateWorkerId(c.interfaces), c.expected) << c.name;
    }
}

TEST(IdWorkerTest, WithoutAUsableInterfaceTheWorkerIdIsRandomInRange) {
    const std::vector<IdWorker::NetworkInterface> loopbackOnly{
        {"lo", Type::Other, {0, 0, 0, 0, 0, 0}}};
    // The result is random, so one draw could be in range by luck; 50 rounds make a wrong range
    // likely to show.
    for (int i = 0; i < 50; ++i) {
        const int64_t none = IdWorker::GenerateWorkerId(std::vector<IdWorker::NetworkInterface>{});
        const int64_t failed = IdWorker::GenerateWorkerId(std::nullopt);
        const int64_t loopback = IdWorker::GenerateWorkerId(loopbackOnly);
        for (const int64_t id : {none, failed, loopback}) {
            EXPECT_GE(id, 0);
            EXPECT_LE(id, IdWorker::MaxWorkerId);
        }
    }
}

TEST(IdWorkerTest, TheSystemListsItsInterfaces) {
    const auto interfaces = IdWorker::ListNetworkInterfaces();
    ASSERT_TRUE(interfaces.has_value());
    const auto loopback = std::find_if(interfaces->begin(), interfaces->end(),
                                       [](const auto& i) { return i.Name == "lo"; });
    // The type is checked just where an interface is called "lo", since other systems may name
    // theirs differently.
    if (loopback != interfaces->end()) {
        EXPECT_EQ(loopback->Type, Type::Other);
    }
    const int64_t workerId = IdWorker::GenerateWorkerId();
    EXPECT_GE(workerId, 0);
    EXPECT_LE(workerId, IdWorker::MaxWorkerId);
}

TEST(IdWorkerTest, TheSharedGeneratorNeverRepeatsAcrossThreads) {
    IdWorker& instance = IdWorker::GetInstance();
    EXPECT_EQ(&IdWorker::GetInstance(), &instance);

    constexpr int kThreads = 4;
    constexpr int kIds = 20000;
    std::vector<std::vector<int64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The outer vector has its full size before the threads start, and a thread writes to its
        // own inner list alone, so no lock is needed.
        threads.emplace_back([&ids, t] {
            ids[t].reserve(kIds);
            for (int i = 0; i < kIds; ++i) ids[t].push_back(IdWorker::GetInstance().NextId());
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<int64_t> all;
    // No valid worker number is negative, so -1 marks that none has been seen yet.
    int64_t workerId = -1;
    for (const auto& list : ids) {
        // is_sorted accepts equal neighbours, so uniqueness rests on the set, which must hold 4 *
        // 20000 = 80000 ids at the end.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        for (const int64_t id : list) {
            all.insert(id);
            if (workerId < 0) workerId = IdWorker::ParseId(id).WorkerId;
            EXPECT_EQ(IdWorker::ParseId(id).WorkerId, workerId);
        }
    }
    EXPECT_EQ(all.size(), size_t(kThreads) * kIds);
}

}  // namespace
}  // namespace stalwyn
