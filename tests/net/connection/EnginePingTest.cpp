// The ping component as the scripts drive it: real Lua chunks through the binding, the engine on
// its manual clock. Frames of half a second end every wait on the next frame, so the number of
// frames is the number of waits.
#include "net/connection/EnginePing.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/engine/Node.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn {
// Declared by hand, so a change to its parameters shows up only when the tests are linked.
void InstallEnginePingLua(lua_State* L);
}

namespace stalwyn::test {
namespace {

// record joins its arguments into one string, with a table shown by its name field: a table named
// srv, then -1 and fail, become srv -1 fail. ipairs stops at the first nil, so a nil argument cuts
// the string short there. A test starts afresh by assigning a new table to results.
constexpr const char* kScript = R"lua(
results = {}
function record(...)
    local parts = {}
    for _, v in ipairs({...}) do
        parts[#parts + 1] = type(v) == 'table' and v.name or tostring(v)
    end
    results[#results + 1] = table.concat(parts, ' ')
end
function count() return #results end
function last() return results[#results] end
)lua";

class EnginePingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua::LuaState::AddBinding(&InstallEnginePingLua);
        state_ = std::make_unique<lua::LuaState>();
        state_->DoString(kScript);
        node_ = engine::Node::Create("pinger");
        // The parameter hides the global of the same name, so the assignment has to go through _G.
        // Calling this function is how the C++ node reaches the scripts as the global node.
        state_->DoString("function take(node) _G.node = node end");
        lua::LuaFunction(state_->GetGlobal("take")).Call(node_);
    }
    void TearDown() override {
        // The node's components hold Lua functions and tables, so the node is let go before the
        // state they belong to, and both before the engine.
        node_.reset();
        state_.reset();
        EngineTest::TearDown();
    }
    void Run(const std::string& code) { state_->DoString(code); }
    int Count() { return lua::LuaFunction(state_->GetGlobal("count")).Call<int>(); }
    std::string Last() { return lua::LuaFunction(state_->GetGlobal("last")).Call<std::string>(); }
    void Frames(int n) { Step(n, 0.5f); }

    std::unique_ptr<lua::LuaState> state_;
    std::shared_ptr<engine::Node> node_;
};

TEST_F(EnginePingTest, AnUnansweredPingFailsOnceAfterTheLastPollGroup) {
    struct Case {
        const char* setup;
        // Frames until the report: Timeout times polls per group, plus one. That is 2 * 8 + 1 = 17
        // with the defaults and 1 * 4 + 1 = 5 in the second case.
        int waits;
    };
    const Case cases[] = {
        {"", 17},                                      // 2 groups of 8, plus the last wait
        {"ping.Timeout = 1; ping:SetPerSeNum(4)", 5},  // 3 short waits, 2 long
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.setup);
        Run("results = {}\n"
            "ping = EnginePing.CreatePing(node)\n"
            "ping:SetPingIP('no.such.address')\n"
            "ping:SetServerInfoLuaTable({name = 'server'})\n"
            "ping:SetPingCallback(record)\n" +
            std::string(test.setup) + "\nping:StartPing()");
        // One frame short of the end there must be no report yet; the next frame brings it, and
        // five more bring no second one.
        Frames(test.waits - 1);
        EXPECT_EQ(Count(), 0);
        Frames(1);
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(Last(), "server -1 fail");
        Frames(5);
        EXPECT_EQ(Count(), 1);
    }
}

// A value below 1 is ignored, not raised to 1: after 0 and -3 the old value 2 is still there.
TEST_F(EnginePingTest, TimeoutIgnoresValuesBelowOne) {
    Run("ping = EnginePing.CreatePing(node)\n"
        "assert(ping.Timeout == 2)\n"
        "ping.Timeout = 0; assert(ping.Timeout == 2)\n"
        "ping.Timeout = -3; assert(ping.Timeout == 2)\n"
        "ping.Timeout = 5; assert(ping.Timeout == 5)");
}

TEST_F(EnginePingTest, OnlyOneCallbackIsChosenByWhatIsInstalled) {
    struct Case {
        const char* setup;
        const char* expected;  // "" for no report
    };
    // The single callback needs the server table and wins when both callbacks could run. The other
    // one needs the server table and the cell table. If a table is missing, nothing is reported.
    const Case cases[] = {
        {"ping:SetPingCallback(record); ping:SetPingMoreCallback(record)\n"
         "ping:SetServerInfoLuaTable({name = 'srv'}); ping:SetItemCellLuaTable({name = 'cell'})",
         "srv -1 fail"},
        {"ping:SetPingMoreCallback(record); ping:SetItemCellLuaTable({name = 'cell'})", ""},
        {"ping:SetPingMoreCallback(record); ping:SetItemCellLuaTable({name = 'cell'})\n"
         "ping:SetServerInfoLuaTable({name = 'srv'})",
         "cell srv -1 fail"},
        {"ping:SetPingCallback(record)", ""},
    };
    for (const auto& test : cases) {
        // The code run for each case also passes nil to two setters after the setup. The first
        // case still reports through the single callback with its server table, so nil leaves the
        // earlier values in place.
        SCOPED_TRACE(test.setup);
        // An empty address reports at once, from StartPing itself.
        Run("results = {}\nping = EnginePing.CreatePing(node)\n" + std::string(test.setup) +
            "\nping:SetPingCallback(nil); ping:SetServerInfoLuaTable(nil)\nping:StartPing()");
        if (*test.expected == '\0') {
            EXPECT_EQ(Count(), 0);
        } else {
            // Exactly one entry also shows that the second callback did not run as well.
            ASSERT_EQ(Count(), 1);
            EXPECT_EQ(Last(), test.expected);
        }
    }
}

TEST_F(EnginePingTest, ClosingStopsSilentlyAndForgetsTheAddress) {
    Run("ping = EnginePing.CreatePing(node)\n"
        "ping:SetPingIP('no.such.address')\n"
        "ping:SetServerInfoLuaTable({name = 'srv'})\n"
        "ping:SetPingCallback(record)\n"
        "ping:StartPing()");
    Frames(3);
    // The ping in flight is the scripts' to read, and goes with the close.
    Run("assert(ping.m_ping ~= nil and ping.m_ping.ip == 'no.such.address' and ping.m_ping.time == -1)");
    Run("ping:OnClosePing()");
    Run("assert(ping.m_ping == nil)");
    // Well past the 17 frames after which the ping would have reported its failure.
    Frames(30);
    EXPECT_EQ(Count(), 0);
    // The callback and the server table survive the close, but the address does not, so this start
    // reports at once without a frame.
    Run("ping:StartPing()");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Last(), "srv -1 fail");
}

TEST_F(EnginePingTest, RestartingDropsTheRunningPingWithoutAReport) {
    Run("ping = EnginePing.CreatePing(node)\n"
        "ping:SetPingIP('no.such.address')\n"
        "ping:SetServerInfoLuaTable({name = 'srv'})\n"
        "ping:SetPingCallback(record)\n"
        "ping:StartPing()");
    // Ten frames are part of the first ping's 17. Had it gone on, it would have reported during
    // the 16 frames after the restart.
    Frames(10);
    Run("ping:StartPing()");
    Frames(16);
    EXPECT_EQ(Count(), 0) << "the restart counts its waits from zero";
    Frames(1);
    EXPECT_EQ(Count(), 1);
}

// The static field follows the newest component. A nil node gives nil and adds nothing, so the
// node ends up with two.
TEST_F(EnginePingTest, EachCreatePingAddsAComponentAndTheLastIsRemembered) {
    Run("a = EnginePing.CreatePing(node)\n"
        "b = EnginePing.CreatePing(node)\n"
        "assert(a ~= b)\n"
        "assert(EnginePing.s_enginePing == b)\n"
        "assert(EnginePing.CreatePing(nil) == nil)");
    EXPECT_EQ(node_->GetComponents<EnginePing>().size(), 2u);
}

// The script calls OnDestroy itself, so the object can still be examined and used. Timeout,
// address, static reference and single callback are reset; the other callback and both tables
// stay.
TEST_F(EnginePingTest, TheDestructionStepResetsWhatItOwns) {
    Run("ping = EnginePing.CreatePing(node)\n"
        "ping.Timeout = 7\n"
        "ping:SetPingIP('10.0.0.1')\n"
        "ping:SetServerInfoLuaTable({name = 'srv'})\n"
        "ping:SetItemCellLuaTable({name = 'cell'})\n"
        "ping:SetPingCallback(record)\n"
        "ping:SetPingMoreCallback(record)\n"
        "ping:OnDestroy()\n"
        "assert(ping.Timeout == 2)\n"
        "assert(EnginePing.s_enginePing == nil)\n"
        "assert(ping.m_OnPingCallBack == nil)\n"
        "assert(ping.m_OnPingMoreCallBack == record)\n"
        "assert(ping.m_luaServerInfo.name == 'srv' and ping.m_luaItemCell.name == 'cell')\n"
        "ping:StartPing()");
    // No address, single callback gone: the list-cell callback reports.
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Last(), "cell srv -1 fail");
    // With the single callback set again it takes precedence once more, so the cell no longer
    // appears.
    Run("ping:SetPingCallback(record); results = {}; ping:StartPing()");
    EXPECT_EQ(Last(), "srv -1 fail");
}

// No address is set, so the callback runs and fails inside StartPing, and m_ping can be checked
// without stepping a frame.
TEST_F(EnginePingTest, AScriptErrorInTheCallbackDoesNotKeepThePing) {
    Run("ping = EnginePing.CreatePing(node)\n"
        "ping:SetServerInfoLuaTable({name = 'srv'})\n"
        "ping:SetPingCallback(function() error('boom') end)\n"
        "ping:StartPing()");
    EXPECT_EQ(node_->GetComponent<EnginePing>()->m_ping, nullptr);
}

TEST_F(EnginePingTest, TheLoopbackAddressReportsSuccess) {
    bool icmp = false;
    // Linux offers ICMP through datagram sockets to permitted groups and through raw sockets to
    // privileged processes. Either will do; the socket is opened only to find out and closed
    // again.
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            icmp = true;
            break;
        }
    }
    if (!icmp) GTEST_SKIP() << "ICMP sockets are not permitted here (see ping_group_range)";
    Run("ping = EnginePing.CreatePing(node)\n"
        "ping:SetPingIP('127.0.0.1')\n"
        "ping:SetServerInfoLuaTable({name = 'local'})\n"
        "ping:SetPingCallback(record)\n"
        "ping:StartPing()");
    auto ping = node_->GetComponent<EnginePing>();
    ASSERT_NE(ping->m_ping, nullptr);
    // Wait for the answer in real time first, so the result does not depend on how fast the
    // frames below run. The deadline only keeps a broken ping from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ping->m_ping->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Separates an answer that never came from a report that went wrong.
    ASSERT_TRUE(ping->m_ping->isDone());
    // One frame is enough once the answer is there; a success does not wait for the rest of the
    // poll group.
    Frames(1);
    ASSERT_EQ(Count(), 1);
    // The measured time differs from run to run, so only the parts around it are checked, and that
    // it is not the -1 of a failure.
    EXPECT_EQ(Last().substr(0, 6), "local ");
    EXPECT_NE(Last().find(" success"), std::string::npos);
    EXPECT_EQ(Last().find("-1"), std::string::npos);
    Frames(2);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ping->m_ping, nullptr);
}

}  // namespace
}  // namespace stalwyn::test
