#include "platform/pkg/operations/OperationSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PkgTestSupport.h"
#include "platform/pkg/operations/GameOperation.h"

namespace stalwyn::pkg {
namespace {

class Countdown final : public GameOperation {
public:
    Countdown(std::string name, int ticks, std::vector<std::string>& trace)
        : name_(std::move(name)), ticks_(ticks), trace_(trace) {}

protected:
    void OnStart() override { trace_.push_back(name_ + ".start"); }
    void OnUpdate() override {
        trace_.push_back(name_ + ".tick");
        if (--ticks_ == 0) Succeed();
    }
    void OnAbort() override { trace_.push_back(name_ + ".abort"); }

private:
    std::string name_;
    int ticks_;
    std::vector<std::string>& trace_;
};

using OperationSystemTest = test::PackageTest;

TEST_F(OperationSystemTest, StartsAtOnceTicksPerFrameByPriorityAndReportsCompletion) {
    std::vector<std::string> trace;
    auto low = std::make_shared<Countdown>("low", 2, trace);
    auto high = std::make_shared<Countdown>("high", 1, trace);
    high->setPriority(100);
    OperationSystem::StartOperation(low);
    OperationSystem::StartOperation(high);
    OperationSystem::StartOperation(high);  // already running: left alone
    EXPECT_EQ(low->status(), OperationStatus::Processing);
    auto task = low->Task();
    int completions = 0;
    low->AddCompleted([&](PackageOperation& op) {
        ++completions;
        EXPECT_EQ(op.status(), OperationStatus::Succeed);
    });
    Step();
    Step();
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"low.start", "high.start", "high.tick", "low.tick",
                                               "low.tick"}));
    bool late = false;
    low->AddCompleted([&](PackageOperation&) { late = true; });  // already done: at once
    EXPECT_TRUE(late);
}

TEST_F(OperationSystemTest, HandlersMayRemoveOthersAndAbortEndsRunningWork) {
    std::vector<std::string> trace;
    auto op = std::make_shared<Countdown>("op", 5, trace);
    OperationSystem::StartOperation(op);
    PackageOperation::CompletedId second = 0;
    int secondCalls = 0;
    op->AddCompleted([&](PackageOperation&) { op->RemoveCompleted(second); });
    second = op->AddCompleted([&](PackageOperation&) { ++secondCalls; });
    Step();
    op->Abort();
    EXPECT_EQ(op->status(), OperationStatus::Failed);
    EXPECT_EQ(op->error(), "aborted");
    EXPECT_EQ(secondCalls, 0);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"op.start", "op.tick", "op.abort"}));
    EXPECT_EQ(OperationSystem::runningCount(), 0u);
}

}  // namespace
}  // namespace stalwyn::pkg
