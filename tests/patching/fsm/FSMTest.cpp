/*
 * Runs small state machines tick by tick and compares what their states did and what was logged
 * with exact expectations. A machine's constructor registers states, parameters and graphs in that
 * order; a test then sets parameters and calls Update, which may exit one state, enter another and
 * update it. The states append each call to the journal of the machine that owns them, so one list
 * shows the order across states. The table tests bypass ticking and evaluate single conditions
 * against a machine's parameters, and the last tests cover building errors and the per-class
 * registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patching/fsm/FSM.h"
#include "patching/support/LogCapture.h"

namespace stalwyn::fsmtest {

// Every state records its calls into the machine's journal.
class Journal {
public:
    std::vector<std::string> calls;
};

// The base OnEnter and OnExit run first because they write the debug lines that
// DebugFlagWritesEntryAndExitLines looks for. Dropping those calls would leave the journal intact
// but break that test.
class RecordingState : public IState {
public:
    RecordingState(FSM* fsm, Journal* journal, std::string name)
        : IState(fsm), journal_(journal), name_(std::move(name)) {}
    void OnEnter(IState* from) override {
        IState::OnEnter(from);
        journal_->calls.push_back("enter " + name_ + " from " + NameOf(from));
        // Runs after the entry is journalled, so whatever the callback triggers shows up later in
        // the list. An empty std::function would throw when called, hence the test before the
        // call.
        if (onEnter) onEnter();
    }
    void OnUpdate() override {
        journal_->calls.push_back("update " + name_);
        if (onUpdate) onUpdate();
    }
    void OnExit(IState* to) override {
        IState::OnExit(to);
        journal_->calls.push_back("exit " + name_ + " to " + NameOf(to));
    }
    std::function<void()> onEnter;
    std::function<void()> onUpdate;

private:
    // dynamic_cast of a null pointer gives null, so both "no state" and a state of some other
    // class are written as "null". A start therefore reads "enter A from null" and a stop "exit B
    // to null".
    static std::string NameOf(IState* state) {
        auto* recording = dynamic_cast<RecordingState*>(state);
        return recording ? recording->name_ : "null";
    }
    Journal* journal_;
    std::string name_;
};

// Graphs name their ends by type, as in AddGraph<StateA, StateB>, and a second state of the same
// class is refused. That is why A, B and C are separate classes and not three instances of one.
class StateA : public RecordingState {
public:
    StateA(FSM* fsm, Journal* j) : RecordingState(fsm, j, "A") {}
};
class StateB : public RecordingState {
public:
    StateB(FSM* fsm, Journal* j) : RecordingState(fsm, j, "B") {}
};
class StateC : public RecordingState {
public:
    StateC(FSM* fsm, Journal* j) : RecordingState(fsm, j, "C") {}
};

// A -> B on "go", A -> C on "alt" (added second), B -> stop on "done", C -> A on "back".
class ThreeStates : public FSM {
public:
    // States have to be added before the graphs: AddGraph returns null for an unknown state, and
    // the calls below use its result without a check. The order of the two graphs leaving A
    // matters as well, since the earlier one wins when both hold.
    ThreeStates() {
        // The flag marks the initial state, the one the first search enters. The returned pointer
        // lets tests compare it with CurrentState and install callbacks.
        a = AddState(std::make_unique<StateA>(this, &journal), true);
        b = AddState(std::make_unique<StateB>(this, &journal), false);
        c = AddState(std::make_unique<StateC>(this, &journal), false);
        InitParm("go", false);
        InitParm("alt", false);
        InitParm("done", false);
        // The type of the default value picks the parameter's type: false makes a bool, 0 an
        // integer and "x" a string. A name is later found only through the accessor of its own
        // type.
        InitParm("back", 0);
        InitParm("label", "x");
        AddGraph<StateA, StateB>()->AddCondition("go", Operator::EQ, true);
        AddGraph<StateA, StateC>()->AddCondition("alt", Operator::EQ, true);
        AddStopGraph<StateB>()->AddCondition("done", Operator::EQ, true);
        AddGraph<StateC, StateA>()->AddCondition("back", Operator::GE, 1);
    }
    // Gives tests the protected builders.
    using FSM::AddGraph;
    using FSM::AddState;
    using FSM::InitParm;
    /// Writes a parameter behind the machine's back: no search is scheduled.
    bool& boolParmsForTest(const std::string& name) { return boolParms[name]; }

    // The states hold a pointer to this member but are handed to the FSM base, which is destroyed
    // after it. A state must therefore not write to the journal from its destructor.
    Journal journal;
    StateA* a;
    StateB* b;
    StateC* c;
};

// Only integer parameters: nothing schedules the first transition search.
class IntOnly : public FSM {
public:
    IntOnly() {
        a = AddState(std::make_unique<StateA>(this, &journal), true);
        AddState(std::make_unique<StateB>(this, &journal), false);
        InitParm("n", 0);
        // With n at 1 the condition 1 > 5 fails, so a machine started by that set enters A and
        // stays there.
        AddGraph<StateA, StateB>()->AddCondition("n", Operator::GT, 5);
    }
    Journal journal;
    StateA* a;
};

// Two states whose unconditional graphs always hold.
class PingPong : public FSM {
public:
    PingPong() {
        AddState(std::make_unique<StateA>(this, &journal), true);
        AddState(std::make_unique<StateB>(this, &journal), false);
        // No graph refers to this parameter. It is there because a machine with integer parameters
        // alone does not start by itself, as IntOnly shows, while this one must run on its first
        // tick.
        InitParm("on", true);
        AddGraph<StateA, StateB>();
        AddGraph<StateB, StateA>();
    }
    Journal journal;
};

// C is registered but in no graph.
class Unreachable : public FSM {
public:
    Unreachable() {
        AddState(std::make_unique<StateA>(this, &journal), true);
        AddState(std::make_unique<StateB>(this, &journal), false);
        AddState(std::make_unique<StateC>(this, &journal), false);
        InitParm("go", false);
        AddGraph<StateA, StateB>();
    }
    Journal journal;
};

class FSMTest : public test::LogCaptureTest {
protected:
    // Logged compares tags and messages for equality, so these must match the system's tags to the
    // letter.
    static constexpr std::string_view kFsmTag = "Framework.Common.FSM.FSM";
    static constexpr std::string_view kConditionTag = "Framework.Common.FSM.Condition";
};

TEST_F(FSMTest, FirstTickEntersTheInitialStateAndRunsItsUpdate) {
    ThreeStates m;
    EXPECT_EQ(m.CurrentState(), nullptr);
    m.Update();
    EXPECT_EQ(m.CurrentState(), m.a);
    EXPECT_EQ(m.journal.calls, (std::vector<std::string>{"enter A from null", "update A"}));
}

// "alt" is set before "go" on purpose: the result depends on the order in which the graphs were
// added, not on the order of the sets. Clearing the journal after the first tick leaves just the
// transition to compare.
TEST_F(FSMTest, ParametersTakeEffectOnTheNextTickAndTheFirstAddedGraphWins) {
    ThreeStates m;
    m.Update();
    m.journal.calls.clear();
    ASSERT_TRUE(m.SetParmBool("alt", true));
    ASSERT_TRUE(m.SetParmBool("go", true));  // both hold: A -> B was added first
    m.Update();
    EXPECT_EQ(m.CurrentState(), m.b);
    EXPECT_EQ(m.journal.calls,
              (std::vector<std::string>{"exit A to B", "enter B from A", "update B"}));
}

// Searching is driven by the set call and not by a change of value. A setter that skipped equal
// values would fail at the end, where "done" is already true in storage and setting it to true
// again must still lead to the stop.
TEST_F(FSMTest, SettingAnUnchangedValueStillSearchesAndUnknownNamesAreRefused) {
    ThreeStates m;
    m.Update();
    m.SetParmBool("go", true);
    m.SetParmBool("done", false);
    m.Update();  // A -> B
    ASSERT_EQ(m.CurrentState(), m.b);

    EXPECT_FALSE(m.SetParmBool("never-added", true));
    EXPECT_FALSE(m.SetParmInt("go", 1));  // "go" is a bool parameter
    bool value = false;
    EXPECT_FALSE(m.GetParmBool("never-added", value));
    // Starts at 7 so that reading 0 proves the getter wrote the stored value.
    int32_t n = 7;
    EXPECT_TRUE(m.GetParmInt("back", n));
    EXPECT_EQ(n, 0);
    std::string label;
    EXPECT_TRUE(m.GetParmString("label", label));
    EXPECT_EQ(label, "x");

    // Stored directly (the machine does not see it yet), then "set" to the same value.
    m.boolParmsForTest("done") = true;
    m.journal.calls.clear();
    m.Update();
    EXPECT_EQ(m.CurrentState(), m.b) << "no search is due";
    m.SetParmBool("done", true);
    m.Update();
    EXPECT_TRUE(m.Terminated());
}

// Stopping counts as a transition without a target: B gets OnExit with null, no state is entered
// or updated, and CurrentState becomes null. The journal keeps its single line on the next tick,
// which shows that no state is called any more.
TEST_F(FSMTest, AStopGraphExitsTowardsNullAndLaterTicksOnlyLog) {
    ThreeStates m;
    m.Update();
    m.SetParmBool("go", true);
    m.Update();
    m.journal.calls.clear();
    m.SetParmBool("done", true);
    m.Update();
    EXPECT_TRUE(m.Terminated());
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_EQ(m.journal.calls, (std::vector<std::string>{"exit B to null"}));
    m.Update();
    EXPECT_EQ(m.journal.calls.size(), 1u);
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "Update: FSM terminated! stalwyn.fsmtest.ThreeStates"));
}

// The two callbacks differ in timing. A's update runs after that tick's search, so "go" waits for
// the next tick; B's entry runs while transitions are still being followed, so "done" is handled
// at once.
TEST_F(FSMTest, ParameterSetWhileEnteringIsSeenInTheSameTick) {
    ThreeStates m;
    m.b->onEnter = [&] { m.SetParmBool("done", true); };
    m.a->onUpdate = [&] { m.SetParmBool("go", true); };
    m.Update();  // enters A; A's update sets "go"
    EXPECT_EQ(m.CurrentState(), m.a);
    m.Update();  // A -> B; B's entry sets "done": B -> stop in the same tick, no update of B
    EXPECT_TRUE(m.Terminated());
    EXPECT_EQ(m.journal.calls.back(), "exit B to null");
}

// Two ticks are made to show that the wait does not end by itself. The value set, 1, does not
// satisfy n > 5, so what starts the machine is the set itself, and A is where it stays.
TEST_F(FSMTest, AMachineWithOnlyIntegerParametersWaitsForAFirstSet) {
    IntOnly m;
    m.Update();
    m.Update();
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_TRUE(m.journal.calls.empty());
    m.SetParmInt("n", 1);
    m.Update();
    EXPECT_EQ(m.CurrentState(), m.a);
}

// Entries alternate: the 1st is A, the 2nd B, so odd ones are A and even ones B, and the 100th is
// B. Reaching the limit ends the tick with an error but does not cancel the search, so the next
// tick begins by leaving B.
TEST_F(FSMTest, AlwaysHoldingGraphsEnterExactlyOneHundredStatesPerTick) {
    PingPong m;
    m.Update();
    const auto& calls = m.journal.calls;
    const auto entries = std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("enter", 0) == 0;
    });
    EXPECT_EQ(entries, 100);
    EXPECT_EQ(calls.back(), "update B");  // the 100th state is B and its update still runs
    EXPECT_TRUE(Logged("Error", kFsmTag, "Update: Infinite loop! stalwyn.fsmtest.PingPong"));
    m.journal.calls.clear();
    m.Update();  // the search is still due
    EXPECT_EQ(m.journal.calls.front(), "exit B to A");
}

TEST_F(FSMTest, DebugFlagWritesEntryAndExitLines) {
    ThreeStates m;
    m.SetDebug(true);
    m.Update();
    m.SetParmBool("go", true);
    m.Update();
    // The first expected message ends right after "from = ", because the log prints an empty name
    // for a missing previous state, unlike the journal's "null".
    const std::string_view tag = "Framework.Common.FSM.IState";
    EXPECT_TRUE(Logged("Info", tag,
                       "OnEnter: fsm = stalwyn.fsmtest.ThreeStates, state = stalwyn.fsmtest.StateA, "
                       "from = "));
    EXPECT_TRUE(Logged("Info", tag,
                       "OnExit: fsm = stalwyn.fsmtest.ThreeStates, state = stalwyn.fsmtest.StateA, "
                       "to = stalwyn.fsmtest.StateB"));
}

// One row of the table. Just the constant that matches the row's type is used; the other two are
// fillers.
struct ConditionCase {
    const char* label;
    Condition::ConditionType type;
    Operator op;
    const char* parm;  // parameter looked up
    int32_t intConst;
    bool boolConst;
    const char* stringConst;
    bool expected;
    const char* message;  // logged error, or "" for none
};

class ConditionTable : public FSMTest, public ::testing::WithParamInterface<ConditionCase> {};

// The condition is built directly on the machine and belongs to no graph, so OK is checked without
// any tick. It reads the machine's current parameters, which is why "back" is set to 3 first.
TEST_P(ConditionTable, EvaluatesAndLogs) {
    const ConditionCase& c = GetParam();
    ThreeStates m;  // go=false, back=0, label="x"
    m.SetParmInt("back", 3);
    std::unique_ptr<Condition> condition;
    switch (c.type) {
        case Condition::ConditionType::Bool:
            condition = std::make_unique<Condition>(&m, c.parm, c.op, c.boolConst);
            break;
        case Condition::ConditionType::Int:
            condition = std::make_unique<Condition>(&m, c.parm, c.op, c.intConst);
            break;
        case Condition::ConditionType::String:
            // The string is built explicitly because a bare const char* would prefer a bool
            // overload to a std::string one: pointer to bool is a standard conversion, while the
            // string needs a user-defined one.
            condition = std::make_unique<Condition>(&m, c.parm, c.op, std::string(c.stringConst));
            break;
    }
    EXPECT_EQ(condition->OK(), c.expected) << c.label;
    if (*c.message != '\0') {
        EXPECT_TRUE(Logged("Error", kConditionTag, c.message)) << c.label;
    } else {
        // Expects no line of any level, so building the machine and setting "back" must be silent
        // too.
        EXPECT_TRUE(log_->Lines().empty()) << c.label;
    }
}

using CT = Condition::ConditionType;
// A value without a name among the operators; the error message then shows the number itself, "op
// = 7", where a named one shows "op = LT".
constexpr auto kOp7 = static_cast<Operator>(7);
// With "back" at 3, LE 3 holds and GT 3 fails, which pins the boundary. GE -1 must hold as a
// signed comparison; as unsigned, -1 would be 4294967295 and the row would fail. The missing rows
// use existing names of another type, such as "go" looked up as an integer, to show that lookup
// goes by type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTable,
    ::testing::Values(
        ConditionCase{"bool EQ holds", CT::Bool, Operator::EQ, "go", 0, false, "", true, ""},
        ConditionCase{"bool NE fails", CT::Bool, Operator::NE, "go", 0, false, "", false, ""},
        ConditionCase{"bool missing", CT::Bool, Operator::EQ, "nope", 0, true, "", false,
                      "OK_Bool: Parm not found fsm = stalwyn.fsmtest.ThreeStates, parmName = nope"},
        ConditionCase{"bool LT invalid", CT::Bool, Operator::LT, "go", 0, true, "", false,
                      "OK_Bool: Invalid Operator op = LT, fsm = stalwyn.fsmtest.ThreeStates, "
                      "parmName = go"},
        ConditionCase{"int EQ", CT::Int, Operator::EQ, "back", 3, false, "", true, ""},
        ConditionCase{"int NE", CT::Int, Operator::NE, "back", 3, false, "", false, ""},
        ConditionCase{"int LT", CT::Int, Operator::LT, "back", 4, false, "", true, ""},
        ConditionCase{"int GT", CT::Int, Operator::GT, "back", 3, false, "", false, ""},
        ConditionCase{"int LE", CT::Int, Operator::LE, "back", 3, false, "", true, ""},
        ConditionCase{"int GE signed", CT::Int, Operator::GE, "back", -1, false, "", true, ""},
        ConditionCase{"int op 7", CT::Int, kOp7, "back", 3, false, "", false,
                      "OK_Int: Invalid Operator op = 7, fsm = stalwyn.fsmtest.ThreeStates, "
                      "parmName = back"},
        ConditionCase{"int missing", CT::Int, Operator::EQ, "go", 0, false, "", false,
                      "OK_Int: Parm not found fsm = stalwyn.fsmtest.ThreeStates, parmName = go"},
        ConditionCase{"string EQ", CT::String, Operator::EQ, "label", 0, false, "x", true, ""},
        ConditionCase{"string case", CT::String, Operator::EQ, "label", 0, false, "X", false, ""},
        ConditionCase{"string NE", CT::String, Operator::NE, "label", 0, false, "y", true, ""},
        ConditionCase{"string GT invalid", CT::String, Operator::GT, "label", 0, false, "x", false,
                      "OK_String: Invalid Operator op = GT, fsm = stalwyn.fsmtest.ThreeStates, "
                      "parmName = label"},
        ConditionCase{"string missing", CT::String, Operator::EQ, "back", 0, false, "x", false,
                      "OK_String: Parm not found fsm = stalwyn.fsmtest.ThreeStates, parmName = "
                      "back"}));

// Valid looks at type and operator without evaluating. Bool takes EQ and NE and rejects GE and -1,
// and strings reject LT. For integers even operator 7 passes here, and the error appears when OK
// is called, as in the "int op 7" row.
TEST_F(FSMTest, ValidityByTypeAndOperator) {
    ThreeStates m;
    EXPECT_TRUE(Condition(&m, "go", Operator::NE, true).Valid());
    EXPECT_FALSE(Condition(&m, "go", Operator::GE, true).Valid());
    EXPECT_TRUE(Logged("Error", kConditionTag,
                       "Valid: ConditionType.Bool, Invalid Operator GE, value = True"));
    EXPECT_FALSE(Condition(&m, "go", static_cast<Operator>(-1), false).Valid());
    EXPECT_TRUE(Condition(&m, "back", kOp7, 1).Valid());
    EXPECT_FALSE(Condition(&m, "label", Operator::LT, std::string("abc")).Valid());
    EXPECT_TRUE(Logged("Error", kConditionTag,
                       "Valid: ConditionType.String, Invalid Operator LT, value = abc"));
}

TEST_F(FSMTest, StructureTest) {
    ThreeStates good;
    EXPECT_TRUE(good.CheckFSM());

    Unreachable bad;
    EXPECT_FALSE(bad.CheckFSM());
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "CheckFSM: State unreachable! fsm = stalwyn.fsmtest.Unreachable, state = "
                       "stalwyn.fsmtest.StateC"));

    // C can be reached from A through "alt", so reachability is not what fails here. The check
    // fails on the new graph's condition, since LT is not valid for a bool.
    ThreeStates invalid;
    invalid.AddGraph<StateC, StateB>()->AddCondition("go", Operator::LT, true);
    EXPECT_FALSE(invalid.CheckFSM());
}

// Repeated names and state classes throw, whereas a graph with an unknown end returns null and
// logs.
TEST_F(FSMTest, BuildingRefusesDuplicatesAndUnknownStates) {
    ThreeStates m;
    EXPECT_THROW(m.InitParm("go", true), std::invalid_argument);
    EXPECT_THROW(m.InitParm("back", 2), std::invalid_argument);
    EXPECT_THROW(m.InitParm("label", "y"), std::invalid_argument);
    EXPECT_THROW(m.AddState(std::make_unique<StateA>(&m, &m.journal), false),
                 std::invalid_argument);

    IntOnly other;  // has no state C
    // Derives from IntOnly to reach the protected builders. C is missing once as the target and
    // once as the source of a stop graph.
    class Probe : public IntOnly {
    public:
        Graph* ToC() { return AddGraph<StateA, StateC>(); }
        Graph* FromC() { return AddStopGraph<StateC>(); }
    } probe;
    EXPECT_EQ(probe.ToC(), nullptr);
    EXPECT_EQ(probe.FromC(), nullptr);
    // Matching fragments leaves the machine's printed name out of the comparison.
    EXPECT_TRUE(LoggedContaining("AddGraph: State not found! fsm = "));
    EXPECT_TRUE(LoggedContaining("state = stalwyn.fsmtest.StateC"));
    EXPECT_TRUE(LoggedContaining("AddStopGraph: State not found! fsm = "));
}

// The registry outlives a single test, so the machine has to be destroyed here; otherwise a
// repeated run in the same process would find it still registered. Creating a second machine logs
// an error but returns the first one.
TEST_F(FSMTest, RegistryKeepsOneMachinePerClass) {
    ThreeStates* first = FSM::CreateFSM<ThreeStates>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FSM::CreateFSM<ThreeStates>(), first);
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "CreateFSM: fsm exist! fsm = stalwyn.fsmtest.ThreeStates"));
    EXPECT_EQ(FSM::GetFSM<ThreeStates>(), first);

    // A machine that fails its structure check is not registered, which the GetFSM call below
    // confirms.
    EXPECT_EQ(FSM::CreateFSM<Unreachable>(), nullptr);
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "CreateFSM: CheckFSM faild! fsm = stalwyn.fsmtest.Unreachable"));
    EXPECT_EQ(FSM::GetFSM<Unreachable>(), nullptr);
    EXPECT_TRUE(Logged("Error", kFsmTag, "GetFSM: fsm not exist! fsm = stalwyn.fsmtest.Unreachable"));

    first->Update();  // running: destroying it is reported
    // The error is a report and not a refusal: the machine is removed all the same, as the second
    // call finds nothing. The pointer in first is not used from here on.
    FSM::DestroyFSM<ThreeStates>();
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "DestroyFSM: fsm not terminated! fsm = stalwyn.fsmtest.ThreeStates"));
    FSM::DestroyFSM<ThreeStates>();
    EXPECT_TRUE(Logged("Error", kFsmTag,
                       "DestroyFSM: fsm not exist! fsm = stalwyn.fsmtest.ThreeStates"));
}

}  // namespace stalwyn::fsmtest
