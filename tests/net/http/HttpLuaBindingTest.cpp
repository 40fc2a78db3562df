// The HTTP utilities as the scripts reach them: real Lua chunks through the real binding.
#include <gtest/gtest.h>

#include <fstream>

#include "core/paths/Config.h"
#include "net/http/HttpReportUtils.h"
#include "net/HttpTestSupport.h"
#include "net/RegisterNetLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"

namespace stalwyn::test {
namespace {

// The chunks run in a fresh Lua state and report back through global variables, which the C++ side
// reads with Global. TearDown drops the state before the base fixture goes, the reverse of SetUp.
class HttpLuaBindingTest : public HttpUtilTest {
protected:
    void SetUp() override {
        HttpUtilTest::SetUp();
        RegisterNetLua();
        state = std::make_unique<lua::LuaState>();
        // Gives the chunks the local server's address, so base .. '/ok' forms a full URL.
        state->DoString("base = '" + http.Url("") + "'");
    }
    void TearDown() override {
        state.reset();
        HttpUtilTest::TearDown();
    }
    // An unset global is nil and reads as false, so a test can poll before the callback has run.
    // The pop keeps the Lua stack level over repeated polls.
    bool Global(const char* name) {
        lua_State* L = state->L();
        lua_getglobal(L, name);
        const bool value = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return value;
    }
    std::unique_ptr<lua::LuaState> state;
};

TEST_F(HttpLuaBindingTest, NetManagerForwardsJsonRequestsToTheResponseCallback) {
    // The post returns nil to Lua although the C++ call returns an operation, so the test waits on
    // got. It turns true only if type and body both match; a wrong reply shows up as a wait that
    // fails.
    state->DoString(R"(
        NetManager.SetResponseCallback(function(type, result)
            got = type == 5 and result == '{"code":0}'
        end)
        assert(NetManager.HttpPostRequestAsync(5, base .. '/ok', '{}') == nil)
        NetManager.ParseTrackConfig(nil)
        NetManager.Tracking(1001)
        NetManager.TrackingInGame('{}')
    )");
    ASSERT_TRUE(StepUntil([&] { return Global("got"); }));
    EXPECT_TRUE(Logged("NET ERROR", "track config content is empty"));
}

TEST_F(HttpLuaBindingTest, FileUtilTextFilesAndImageCallbacks) {
    state->DoString(R"(
        HttpFileUtil.printDataToFile('notes/a.txt', 'hi')
        assert(HttpFileUtil.readDataFromFile('notes/a.txt') == 'hi')
        assert(HttpFileUtil.hasFile('notes/a.txt'))
        assert(HttpFileUtil.readDataFromFile('../a.txt') == nil)
        assert(not HttpFileUtil.hasFile('missing.txt'))
        HttpImageUtils.LoadTextureFromFile('', function(texture) empty = texture == nil end)
        HttpImageUtils.SetOpenImageCallBack(function(path) chosen = path == '/p.jpg' end)
        HttpImageUtils.SelectImage('/p.jpg')
    )");
    // These callbacks run while the chunk itself runs, so the globals are read without stepping.
    // An empty image name reaches Lua as nil.
    EXPECT_TRUE(Global("empty"));
    EXPECT_TRUE(Global("chosen"));
}

TEST_F(HttpLuaBindingTest, ReportTakesItsTextsFromATable) {
    NetWork::HTTP::HttpReportUtils::reportServer =
        "http://127.0.0.1:" + std::to_string(http.port());
    // The report is built from these two files in the external folder, so they must exist before
    // the chunk runs.
    for (const char* name : {"applog_history.txt", "engine_history.txt"})
        std::ofstream(Config::ExternalPath() + "/" + name) << "log";
    // Lua passes one table with reporter and content, where the C++ function takes two separate
    // texts.
    state->DoString(R"(
        HttpReportUtils.SetReportSuccessCallBack(function(reply) done = reply == 'report-id' end)
        HttpReportUtils.Uploadfile({reporter = 'ann', content = 'broken'})
    )");
    ASSERT_TRUE(StepUntil([&] { return Global("done"); }));
    EXPECT_EQ(Requests().at(0).get_file_value("reporter").content, "ann");
}

TEST_F(HttpLuaBindingTest, ComponentIsReachedOnItsNode) {
    auto node = engine::Node::Create("http");
    // Pushes the shared node onto the Lua stack; lua_setglobal then pops it and names it node for
    // the chunk.
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(state->L(), node);
    lua_setglobal(state->L(), "node");
    // The component crosses into Lua several times, and the asserts need those values to compare
    // equal with ==. The callback is set through the component, just before the request whose
    // reply it takes.
    state->DoString(R"(
        local c = HttpClientComponent.CreateHttpComponent(node)
        assert(HttpClientComponent.CreateHttpComponent(node) == c)
        assert(HttpClientComponent.m_httpClientComponent == c)
        c:SetResponseCallback(function(reply) got = reply == '{"code":0}' end)
        c:HttpComponentPostRequestAsync(base .. '/ok', '{}')
    )");
    ASSERT_TRUE(StepUntil([&] { return Global("got"); }));
}

}  // namespace
}  // namespace stalwyn::test
