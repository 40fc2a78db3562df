/*
 * Checks a sequence that runs its states one after another, using states that write each of their
 * calls into a shared trace. A state raises its finished flag at a chosen moment, and the sequence
 * acts on that flag in a later Update, where it exits the state and enters the next. The table
 * tests call Start and then a fixed number of updates, comparing the complete trace. The fixture
 * tests add what a table cannot express: a second Start, late additions, Stop, Finish and
 * restarts.
 */
#include "core/fsm/SimpleFsm.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

namespace stalwyn {
namespace {

using Trace = std::vector<std::string>;

// When a recorded state sets its finished flag.
enum class FinishIn { Enter, FirstUpdate, SecondUpdate, Never };

class RecordedState : public SimpleState {
public:
    RecordedState(std::string label, FinishIn finishIn, Trace& trace)
        : label_(std::move(label)), finishIn_(finishIn), trace_(trace) {}

    void Enter() override {
        trace_.push_back(label_ + ".Enter");
        // Counting starts again at each entry, so SecondUpdate means the second update since the
        // last Enter. The finished flag is not reset here.
        updates_ = 0;
        if (finishIn_ == FinishIn::Enter) _isFinish = true;
    }
    void Update() override {
        trace_.push_back(label_ + ".Update");
        ++updates_;
        if ((finishIn_ == FinishIn::FirstUpdate && updates_ == 1) ||
            (finishIn_ == FinishIn::SecondUpdate && updates_ == 2)) {
            _isFinish = true;
        }
    }
    void Exit() override { trace_.push_back(label_ + ".Exit"); }

private:
    std::string label_;
    FinishIn finishIn_;
    // Held by reference, so the trace must outlive the states. The tests declare it before the
    // sequence, which is therefore destroyed first.
    Trace& trace_;
    int updates_ = 0;
};

namespace startup {
// Adds no behaviour; it exists to have a class name of its own inside a nested namespace, for the
// naming test at the end.
class InitSdkState final : public RecordedState {
public:
    using RecordedState::RecordedState;
};
}  // namespace startup

struct TraceCase {
    const char* name;
    std::vector<FinishIn> states;  // labelled A, B, C...
    int updates;
    Trace expected;  // the trace after Start and the updates
    bool finished;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name in failure
// messages instead of the raw contents of the struct.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.name;
}

class SimpleFsmTraces : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SimpleFsmTraces, RunStatesInOrder) {
    const auto& param = GetParam();
    Trace trace;
    SimpleFsm fsm;
    for (size_t i = 0; i < param.states.size(); ++i) {
        // The index becomes a one-letter label: 0 gives A, 1 gives B.
        fsm.AddState(
            std::make_shared<RecordedState>(std::string(1, char('A' + i)), param.states[i], trace));
    }
    fsm.Start();
    for (int i = 0; i < param.updates; ++i) fsm.Update();
    EXPECT_EQ(trace, param.expected);
    EXPECT_EQ(fsm.IsFinish(), param.finished);
}

// A flag raised during one update takes effect in the next. In HandOverHappensInOneCall, updates 1
// and 2 update A, which then is finished; update 3 exits A, enters B and updates it; update 4
// exits B, enters C and updates it; update 5 updates C. After the last state there is nothing to
// enter, so the update that exits it also ends the sequence, and further updates add nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SimpleFsmTraces,
    ::testing::Values(TraceCase{"Empty", {}, 3, {}, true},
                      TraceCase{"StartDoesNotUpdate", {FinishIn::Never}, 0, {"A.Enter"}, false},
                      TraceCase{"UnfinishedStateRunsEveryFrame",
                                {FinishIn::Never, FinishIn::Never},
                                3,
                                {"A.Enter", "A.Update", "A.Update", "A.Update"},
                                false},
                      TraceCase{"LastStateEndsWithoutAnotherUpdate",
                                {FinishIn::FirstUpdate},
                                3,
                                {"A.Enter", "A.Update", "A.Exit"},
                                true},
                      TraceCase{"FirstStateFinishedInEnterIsExitedAtTheFirstUpdate",
                                {FinishIn::Enter, FinishIn::Never},
                                1,
                                {"A.Enter", "A.Exit", "B.Enter", "B.Update"},
                                false},
                      TraceCase{"NextStateFinishedInEnterStillGetsOneUpdate",
                                {FinishIn::FirstUpdate, FinishIn::Enter, FinishIn::Never},
                                3,
                                {"A.Enter", "A.Update", "A.Exit", "B.Enter", "B.Update", "B.Exit",
                                 "C.Enter", "C.Update"},
                                false},
                      TraceCase{"HandOverHappensInOneCall",
                                {FinishIn::SecondUpdate, FinishIn::FirstUpdate, FinishIn::Never},
                                5,
                                {"A.Enter", "A.Update", "A.Update", "A.Exit", "B.Enter", "B.Update",
                                 "B.Exit", "C.Enter", "C.Update", "C.Update"},
                                false},
                      TraceCase{"WholeSequence",
                                {FinishIn::Enter, FinishIn::FirstUpdate},
                                4,
                                {"A.Enter", "A.Exit", "B.Enter", "B.Update", "B.Exit"},
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

class SimpleFsmControl : public ::testing::Test {
protected:
    std::shared_ptr<RecordedState> Add(const char* label, FinishIn finishIn) {
        auto state = std::make_shared<RecordedState>(label, finishIn, trace);
        fsm.AddState(state);
        return state;
    }

    Trace trace;
    SimpleFsm fsm;
};

TEST_F(SimpleFsmControl, SecondStartWhileRunningChangesNothing) {
    Add("A", FinishIn::Never);
    fsm.Start();
    fsm.Start();
    EXPECT_EQ(trace, (Trace{"A.Enter"}));
}

TEST_F(SimpleFsmControl, StateAddedWhileRunningIsReachedAfterTheOthers) {
    Add("A", FinishIn::FirstUpdate);
    fsm.Start();
    fsm.Update();
    // A has raised its flag but has not been exited yet, so the sequence is still running and B
    // arrives in time for the next update to hand over to it.
    Add("B", FinishIn::Never);
    fsm.Update();
    EXPECT_EQ(trace, (Trace{"A.Enter", "A.Update", "A.Exit", "B.Enter", "B.Update"}));
    EXPECT_FALSE(fsm.IsFinish());
}

TEST_F(SimpleFsmControl, StopFreezesAndStartBeginsAgainFromTheFirstState) {
    Add("A", FinishIn::Enter);
    Add("B", FinishIn::Never);
    fsm.Start();
    fsm.Update();
    fsm.Update();
    fsm.Stop();
    fsm.Update();
    // Stopping is not finishing: the update after Stop leaves no entry, and the sequence does not
    // count as finished.
    EXPECT_FALSE(fsm.IsFinish());
    fsm.Start();
    // The restart goes straight to A.Enter. B was active when the sequence stopped, but no B.Exit
    // is recorded.
    EXPECT_EQ(trace, (Trace{"A.Enter", "A.Exit", "B.Enter", "B.Update", "B.Update", "A.Enter"}));
}

TEST_F(SimpleFsmControl, FinishExitsNothing) {
    Add("A", FinishIn::Never);
    fsm.Start();
    // Ends the sequence at once while A is active; A.Exit is not called, and the update below has
    // no effect.
    fsm.Finish();
    fsm.Update();
    EXPECT_TRUE(fsm.IsFinish());
    EXPECT_EQ(trace, (Trace{"A.Enter"}));
}

TEST_F(SimpleFsmControl, RestartAfterTheEndKeepsFinishedFlags) {
    // The sequence never clears a state's flag: a state that stays finished is exited at the next
    // update after the restart.
    class Once final : public SimpleState {
    public:
        explicit Once(Trace& trace) : trace_(trace) {}
        void Enter() override { trace_.push_back("Enter"); }
        void Update() override {
            trace_.push_back("Update");
            _isFinish = true;
        }
        void Exit() override { trace_.push_back("Exit"); }

    private:
        Trace& trace_;
    };
    fsm.AddState(std::make_shared<Once>(trace));
    fsm.Start();
    fsm.Update();
    fsm.Update();
    ASSERT_TRUE(fsm.IsFinish());
    fsm.Start();
    // Start clears the finished mark of the sequence itself, although the flag of its only state
    // is still set.
    EXPECT_FALSE(fsm.IsFinish());
    fsm.Update();
    EXPECT_TRUE(fsm.IsFinish());
    // The second run has no "Update" entry, because the flag left from the first run makes the
    // sequence exit the state before updating it.
    EXPECT_EQ(trace, (Trace{"Enter", "Update", "Exit", "Enter", "Exit"}));
}

TEST_F(SimpleFsmControl, StatesAreNamedAfterTheirClassAndOwnedByTheSequence) {
    auto state = std::make_shared<startup::InitSdkState>("A", FinishIn::Never, trace);
    fsm.AddState(state);
    // The name is the bare class name without its namespaces. It and the back pointer are
    // available once the state is added, before any Start.
    EXPECT_EQ(state->Name(), "InitSdkState");
    EXPECT_EQ(state->FSM(), &fsm);
    EXPECT_TRUE(fsm.FindState("InitSdkState"));
    // The search is case-sensitive.
    EXPECT_FALSE(fsm.FindState("initsdkstate"));
    EXPECT_FALSE(fsm.FindState("CheckInState"));
}

}  // namespace
}  // namespace stalwyn
