#include "platform/pkg/operations/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stalwyn::pkg {
namespace {

using Trace = std::vector<std::string>;

class Recording : public IStateNode {
public:
    explicit Recording(std::string name) : name_(std::move(name)) {}
    void OnCreate(StateMachine& machine) override {
        machine_ = &machine;
        Trace_().push_back(name_ + ".create");
    }
    void OnEnter() override { Trace_().push_back(name_ + ".enter"); }
    void OnUpdate() override { Trace_().push_back(name_ + ".update"); }
    void OnExit() override { Trace_().push_back(name_ + ".exit"); }

protected:
    Trace& Trace_() { return *std::any_cast<Trace*>(machine_->Owner()); }
    StateMachine* machine_ = nullptr;
    std::string name_;
};

class First : public Recording {
public:
    First() : Recording("first") {}
};
// Moves on from inside its own OnEnter, as nodes do when a step succeeds at once.
class Second : public Recording {
public:
    Second() : Recording("second") {}
    void OnEnter() override {
        Recording::OnEnter();
        machine_->ChangeState<First>();
        Trace_().push_back("second.enter-returns");
    }
};

TEST(StateMachineTest, ChangesLeaveAndEnterAlsoTheSameNodeAndNestInsideEnter) {
    Trace trace;
    StateMachine machine(&trace);
    machine.AddNode<First>();
    machine.AddNode<Second>();
    machine.Run<First>();
    machine.ChangeState<First>();  // a retry enters its node again
    machine.Update();
    machine.ChangeState<Second>();
    EXPECT_TRUE(machine.IsCurrent<First>());
    EXPECT_EQ(machine.transitionCount(), 4u);
    EXPECT_EQ(trace, (Trace{"first.create", "second.create", "first.enter", "first.exit",
                            "first.enter", "first.update", "first.exit", "second.enter",
                            "second.exit", "first.enter", "second.enter-returns"}));
}

TEST(StateMachineTest, BlackboardAndMisuse) {
    Trace trace;
    StateMachine machine(&trace);
    machine.SetBlackboardValue("PackageName", std::string("Main"));
    machine.SetBlackboardValue("PlayMode", 2);
    EXPECT_EQ(machine.GetBlackboard<std::string>("PackageName"), "Main");
    EXPECT_EQ(machine.GetBlackboard<int>("PlayMode"), 2);
    EXPECT_EQ(machine.GetBlackboardValue("Downloader"), nullptr);
    EXPECT_THROW(machine.GetBlackboard<int>("Downloader"), std::out_of_range);
    EXPECT_THROW(machine.GetBlackboard<int>("PackageName"), std::bad_any_cast);
    machine.AddNode<First>();
    EXPECT_THROW(machine.AddNode<First>(), std::logic_error);
    EXPECT_THROW(machine.ChangeState<Second>(), std::logic_error);
}

}  // namespace
}  // namespace stalwyn::pkg
