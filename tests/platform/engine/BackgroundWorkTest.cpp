// The background-work tracker a fixed-step frame loop waits on: what it waits for, at which frame,
// how long, and what it reports when work does not come.
#include "platform/engine/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/device/Application.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::BackgroundTask;
using engine::BackgroundWork;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class BackgroundWorkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::RestoreDefaults();
        BackgroundWork::Enable(true);
    }
    void TearDown() override {
        BackgroundWork::Enable(false);
        BackgroundWork::SetLimits({});
        engine::Application::RestoreDefaults();
        EngineTest::TearDown();
    }
    /// Finishes `job` from another thread after `delay`; the thread owns its copy of the job.
    static std::thread FinishLater(BackgroundWork::Job job, std::chrono::milliseconds delay) {
        return std::thread([job, delay] {
            std::this_thread::sleep_for(delay);
            job.Finish();
        });
    }
    static int64_t NextFrame() { return engine::Time::frameCount() + 1; }
};

TEST_F(BackgroundWorkTest, OffTracksNothingAndWaitsForNothing) {
    BackgroundWork::Enable(false);
    const auto job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, "never finished");
    EXPECT_FALSE(job.tracked());
    EXPECT_EQ(BackgroundWork::trackedCount(), 0u);
    const auto wait = BackgroundWork::AwaitDue(NextFrame());
    EXPECT_TRUE(wait.error.empty());
    EXPECT_TRUE(wait.late.empty());
}

TEST_F(BackgroundWorkTest, AJobIsDueAtTheFrameAfterTheOneItBeganIn) {
    Step(3);
    const auto job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, "a read");
    ASSERT_TRUE(job.tracked());
    // Not due at the frame it began in: that wait returns at once.
    const auto before = Clock::now();
    EXPECT_TRUE(BackgroundWork::AwaitDue(engine::Time::frameCount()).error.empty());
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_EQ(BackgroundWork::trackedCount(), 1u);
    // Due at the next one: the wait lasts until the worker finishes, however slow it is.
    std::thread worker = FinishLater(job, 300ms);
    const auto wait = BackgroundWork::AwaitDue(NextFrame());
    EXPECT_GE(Clock::now() - before, 300ms);
    EXPECT_TRUE(wait.error.empty()) << wait.error;
    EXPECT_EQ(BackgroundWork::trackedCount(), 0u);
    worker.join();
}

TEST_F(BackgroundWorkTest, ATaskResultIsReadyOnceItsFrameWaited) {
    // The job finishes only after the value is stored: a poll right after the wait sees it.
    for (int i = 0; i < 20; ++i) {
        auto task = BackgroundTask<int>::Run("a computation", [i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
            return i;
        });
        ASSERT_TRUE(BackgroundWork::AwaitDue(NextFrame()).error.empty());
        ASSERT_TRUE(task.ready()) << i;
        EXPECT_EQ(task.get(), i);
    }
}

// Tasks share worker threads: one that hangs holds back none posted after it, and dropping or
// replacing a task that is still running waits for its result.
TEST(BackgroundTaskThreads, AHangingTaskHoldsBackNoOtherAndDroppingOneWaitsForIt) {
    std::promise<void> release;
    auto hang = BackgroundTask<int>::Run("a hanging probe", [gate = release.get_future().share()] {
        gate.wait();
        return -1;
    });
    std::vector<BackgroundTask<int>> quick;
    for (int i = 0; i < 4; ++i) quick.push_back(BackgroundTask<int>::Run("a quick read", [i] { return i; }));
    const auto deadline = Clock::now() + 30s;
    for (int i = 0; i < 4; ++i) {
        while (!quick[size_t(i)].ready() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(quick[size_t(i)].ready()) << "task " << i << " waited behind the hanging one";
        EXPECT_EQ(quick[size_t(i)].get(), i);
    }
    EXPECT_FALSE(hang.ready());
    release.set_value();
    EXPECT_EQ(hang.get(), -1);

    auto done = std::make_shared<std::atomic<int>>(0);
    auto slow = [done] {
        std::this_thread::sleep_for(50ms);
        return ++*done;
    };
    auto running = BackgroundTask<int>::Run("a slow decode", slow);
    running = BackgroundTask<int>::Run("the next decode", [] { return 0; });
    EXPECT_EQ(done->load(), 1) << "replacing a task waits for it";
    { auto dropped = BackgroundTask<int>::Run("a slow decode", slow); }
    EXPECT_EQ(done->load(), 2) << "dropping a task waits for it";
    EXPECT_EQ(running.get(), 0);
}

TEST_F(BackgroundWorkTest, WorkThatDoesNotComeIsReportedByKind) {
    BackgroundWork::SetLimits({.engine = 100ms, .outside = 100ms, .grace = 50ms});
    const struct {
        const char* what;
        BackgroundWork::Kind kind;
        double timeoutSeconds;
        bool error;  // else late
        std::chrono::milliseconds atLeast;
    } cases[] = {
        {"engine work that hangs is an error", BackgroundWork::Kind::Engine, 0, true, 100ms},
        // Outside work is waited for as long as its own time-out (plus the grace), then given up.
        {"a reply within its time-out", BackgroundWork::Kind::Outside, 0.3, false, 350ms},
        {"a reply without a time-out", BackgroundWork::Kind::Outside, 0, false, 100ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto job = BackgroundWork::Begin(c.kind, c.what, c.timeoutSeconds);
        const auto before = Clock::now();
        const auto wait = BackgroundWork::AwaitDue(NextFrame());
        EXPECT_GE(Clock::now() - before, c.atLeast);
        const std::string& text = c.error ? wait.error : wait.late;
        EXPECT_NE(text.find(c.what), std::string::npos) << text;
        EXPECT_NE(text.find("due at frame " + std::to_string(NextFrame())), std::string::npos) << text;
        EXPECT_TRUE((c.error ? wait.late : wait.error).empty());
        // Given up on: the next frame does not wait for it again.
        EXPECT_EQ(BackgroundWork::trackedCount(), 0u);
        job.Finish();
    }
}

TEST_F(BackgroundWorkTest, AQuitRequestEndsTheWait) {
    const auto job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, "hangs");
    std::thread user([] {
        std::this_thread::sleep_for(100ms);
        engine::Application::Quit();
    });
    const auto before = Clock::now();
    const auto wait = BackgroundWork::AwaitDue(NextFrame());
    EXPECT_LT(Clock::now() - before, 30s);
    EXPECT_TRUE(wait.error.empty()) << wait.error;
    user.join();
    job.Finish();
}

TEST_F(BackgroundWorkTest, WorkBegunOnAWorkerHasNoFrameAndIsNotTracked) {
    BackgroundWork::Job job;
    std::thread([&job] { job = BackgroundWork::Begin(BackgroundWork::Kind::Engine, "from a worker"); }).join();
    EXPECT_FALSE(job.tracked());
    EXPECT_EQ(BackgroundWork::trackedCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
