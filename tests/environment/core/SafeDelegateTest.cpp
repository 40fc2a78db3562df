// Callback slots: a handler is in a slot once, removal takes its last occurrence, a failing
// action is reported while the others still run, and functions pass their results and errors on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "environment/EnvTestSupport.h"
#include "environment/core/SafeDelegate.h"

namespace stalwyn::test {
namespace {

using namespace environment;

// Exercises the slots that hold a list of callbacks and run them in order. Adding a callback that
// is already there moves it to the end, and removal goes by the identity of the callback, not by
// what its body does. SafeAction catches what a handler throws and logs it, which ConsoleLines
// captures, whereas SafeFunc lets it through to the caller.
TEST(SafeDelegateTest, EmptySlotsDoNothingAndFunctionsGiveTheDefault) {
    SafeAction<int> action;
    EXPECT_TRUE(action.IsNull());
    action.SafeInvoke(1);
    EventExtension::SafeInvoke(Callback<void()>());
    EXPECT_EQ((SafeFunc<int>().SafeInvoke()), 0);
    EXPECT_FALSE((SafeFunc<int, bool>().SafeInvoke(3)));
    EXPECT_EQ((SafeFunc<std::shared_ptr<int>>().SafeInvoke()), nullptr);
    EXPECT_EQ(EventExtension::SafeInvoke(Callback<int(int)>(), 5), 0);
}

TEST(SafeDelegateTest, AHandlerIsInTheSlotOnceAtItsLastPlace) {
    std::vector<std::string> calls;
    SafeAction<> slot;
    Callback<void()> a = [&] { calls.push_back("A"); };
    Callback<void()> b = [&] { calls.push_back("B"); };
    // The slot goes from A to A, B and then, as A is added again, to B, A.
    slot = slot + a + b + a;
    slot.SafeInvoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));

    SafeAction<> twice;
    twice = twice + a + a;
    // One removal is enough, because the second add did not create a second entry.
    twice = twice - a;
    EXPECT_TRUE(twice.IsNull());

    // A separately made callback with the same body is another handler.
    Callback<void()> other = [&] { calls.push_back("A"); };
    slot = slot - other;
    EXPECT_EQ(slot.act.handlers().size(), 2u);
    slot.Dispose();
    EXPECT_TRUE(slot.IsNull());
}

TEST(SafeDelegateTest, AThrowingActionIsReportedAndTheOthersStillRun) {
    ConsoleLines console;
    std::vector<int> seen;
    SafeAction<int> slot;
    slot += Callback<void(int)>([&](int v) { seen.push_back(v); });
    slot += Callback<void(int)>([](int) { throw std::runtime_error("handler broke"); });
    slot += Callback<void(int)>([&](int v) { seen.push_back(v * 10); });
    EXPECT_NO_THROW(slot.SafeInvoke(2));
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].type, engine::LogType::Exception);
    EXPECT_NE(console.lines[0].text.find("handler broke"), std::string::npos);
}

TEST(SafeDelegateTest, FunctionsReturnTheLastResultAndTheirErrorsReachTheCaller) {
    SafeFunc<int, int> f;
    f += Callback<int(int)>([](int v) { return v + 1; });
    f += Callback<int(int)>([](int v) { return v * 2; });
    // Each handler gets the original argument, not the result before it: 5 + 1 = 6 is discarded
    // and 5 * 2 = 10 is returned.
    EXPECT_EQ(f.SafeInvoke(5), 10);
    f += Callback<int(int)>([](int) -> int { throw std::logic_error("no"); });
    EXPECT_THROW(f.SafeInvoke(1), std::logic_error);
}

TEST(SafeDelegateTest, AHandlerRemovingItselfDoesNotDisturbTheCallInProgress) {
    SafeAction<> slot;
    int runs = 0;
    Callback<void()> self;
    // Assigned after its declaration because the lambda refers to self, the very callback it has
    // to remove.
    self = [&] {
        ++runs;
        slot -= self;
    };
    slot += self;
    slot += Callback<void()>([&] { ++runs; });
    slot.SafeInvoke();
    // The call works on the handlers as they were when it began, so the second one still runs
    // although the first has left the slot.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(slot.act.handlers().size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
