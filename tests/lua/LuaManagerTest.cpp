// The Lua host: module loader over the assets, luamain, the host callback set, helpers.
#include <gtest/gtest.h>

#include <map>

#include "lua/LuaCodeAssetKey.h"
#include "lua/LuaManager.h"
#include "platform/device/Console.h"
#include "platform/engine/Resources.h"
#include "platform/lua/LuaException.h"
#include "support/EngineFixture.h"

using namespace stalwyn;

namespace {

// Runs the Lua host on module texts kept in memory, so no asset files are needed. ReadAsset serves
// the host from this map, which is static because a plain function pointer has no fixture to reach
// into. The map outlives each test, so SetUp empties it before installing the reader. A test then
// stores luamain and whatever it requires, calls Init, drives the host through its static calls
// and checks the outcome with Lua chunks run in the same environment. TearDown shuts the host down
// before the engine fixture goes.
std::map<std::string, std::string>& Assets() {
    static std::map<std::string, std::string> assets;
    return assets;
}

// Looks the key up exactly as given, so texts must be stored under the lower-case, slash-separated
// form the host asks for. An unknown key throws with the key in the message, which the
// missing-module test relies on.
std::vector<uint8_t> ReadAsset(const std::string& key) {
    auto it = Assets().find(key);
    if (it == Assets().end()) throw std::runtime_error("no text asset at " + key);
    return std::vector<uint8_t>(it->second.begin(), it->second.end());
}

TEST(LuaCodeAssetKeyTest, MapsNamesToLowerCaseKeys) {
    // Dots act as separators and a trailing extension is dropped, so "config/Item.cfg" and
    // "config.item" meet at the same key. The "a.luax.b" row marks the exception: it loses ".b"
    // but keeps its first dot.
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"ui.login.LoginView", "assets/res/luacode/ui/login/loginview"},
        {"config/Item.cfg", "assets/res/luacode/config/item"},
        {"config.item", "assets/res/luacode/config/item"},
        {"proto/Msg.proto", "assets/res/luacode/proto/msg"},
        {"a.luax.b", "assets/res/luacode/a.luax"},
        {"luamain", "assets/res/luacode/luamain"},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaCodeAssetKey::KeyOf(c.name), c.key) << c.name;
}

class LuaManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        Assets().clear();
        LuaManager::SetAssetReader(&ReadAsset);
    }
    void TearDown() override {
        LuaManager::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(LuaManagerTest, InitRunsLuamainAndBindsTheHostCallbacks) {
    // `calls` is global so that the checking chunk at the end can read it, while `log` and
    // `counter` stay local to luamain. Every callback leaves one entry, which makes the order of
    // the host's calls visible too.
    Assets()["assets/res/luacode/luamain"] = R"(
        local counter = require "game.counter"
        calls = {}
        local function log(s) calls[#calls + 1] = s end
        function update(dt) counter.add(dt); log("update") end
        function onlateupdate() log("late") end
        function ondestroy() log("destroy") end
        function onkeydown(k) log("down" .. k) end
        function onkeyup(k) log("up" .. k) end
        function onMouseScroll(v) log("scroll" .. v.x .. "," .. v.y) end
        function onMouseMove(v) log("move" .. v.x) end
        function onHandleMove(x, y) log("handle" .. x .. y) end
        function onCellphoneShake() log("shake") end
        function OnApplicationQuit() log("quit") end
        function onApplicationFocus(f) log("focus" .. tostring(f)) end
        function onApplicationPause(p) log("pause" .. tostring(p)) end
        function OnScreenOrientation(o) log("orient" .. o) end
        function OnGyro(v) log("gyro" .. v.z) end
    )";
    Assets()["assets/res/luacode/game/counter"] =
        "local M = { total = 0 } function M.add(d) M.total = M.total + d end return M";
    // Both texts must be in place by now, since luamain requires game.counter as it runs.
    LuaManager::Init();
    ASSERT_NE(LuaManager::LuaEnv(), nullptr);
    LuaManager::OnUpdate(0.5f);
    LuaManager::OnLateUpdate();
    LuaManager::onKeyDown(27);
    LuaManager::onKeyUp(13);
    LuaManager::onMouseScroll(1, 2);
    LuaManager::onMouseMove(3, 4);
    LuaManager::onHandleMove(1, -1);
    LuaManager::onCellphoneShake();
    LuaManager::OnApplicationQuit();
    LuaManager::onApplicationFocus(true);
    LuaManager::onApplicationPause(false);
    LuaManager::OnScreenOrientation(2);
    LuaManager::OnGyro(0, 0, 5);
    // Logs "destroy" and unbinds update but not the key callbacks. The update of 1.0 that follows
    // therefore adds neither an entry nor time, and the total stays 0.5 instead of reaching 1.5.
    LuaManager::OnDestroy();
    LuaManager::OnUpdate(1.0f);  // cleared by OnDestroy
    LuaManager::onKeyDown(27);   // still bound
    // Number formats show how arguments cross over: key codes arrive as integers ("down27"), mouse
    // and handle values as floats ("move3.0", and 1 with -1 gives "handle1.0-1.0"). The require
    // returns the module instance luamain already used, so its total can be checked.
    LuaManager::LuaEnv()->DoString(R"(
        local want = { "update", "late", "down27", "up13", "scroll1.0,2.0", "move3.0", "handle1.0-1.0", "shake", "quit",
                       "focustrue", "pausefalse", "orient2", "gyro5.0", "destroy", "down27" }
        assert(#calls == #want, "got " .. #calls .. " calls: " .. table.concat(calls, " "))
        for i, w in ipairs(want) do assert(calls[i] == w, i .. ": " .. tostring(calls[i]) .. " ~= " .. w) end
        assert(require("game.counter").total == 0.5)
    )");
}

TEST_F(LuaManagerTest, MissingSlotsDoNothingAndMissingModulesFailTheRequire) {
    // Defines update alone, so the key, gyro and late-update calls below find no function and must
    // pass without an error.
    Assets()["assets/res/luacode/luamain"] = "function update(dt) ticks = (ticks or 0) + 1 end";
    LuaManager::Init();
    LuaManager::OnUpdate(0.1f);
    LuaManager::onKeyDown(27);
    LuaManager::OnGyro(1, 2, 3);
    LuaManager::OnLateUpdate();
    LuaManager::LuaEnv()->DoString("assert(ticks == 1)");
    // Caught by hand instead of with EXPECT_THROW because the message matters: it has to name the
    // asset key, with the module's dot turned into a slash.
    try {
        LuaManager::LuaEnv()->DoString("require 'missing.module'");
        FAIL() << "require of a missing module succeeded";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("assets/res/luacode/missing/module"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(LuaManagerTest, ModuleAssetsMustBeTextNotBytecode) {
    Assets()["assets/res/luacode/luamain"] = "x = 1";
    LuaManager::Init();
    // A compiled chunk starts with the ESC "Lua" signature.
    Assets()["assets/res/luacode/evil"] = std::string("\x1bLua\x54\x00", 6) + "junk";
    // The reader does find this asset, so the exception comes from its content being refused, not
    // from a missing key.
    EXPECT_THROW(LuaManager::LuaEnv()->DoString("require 'evil'"), lua::LuaException);
}

TEST_F(LuaManagerTest, TextsStackGcAndByteFlip) {
    // With no Init yet there is no environment, and the stack text is empty rather than an error.
    EXPECT_EQ(LuaManager::GetLuaStack(), "");
    LuaManager::LuaGC();  // no environment: nothing at all
    engine::Engine::Get().Step(0.01f);
    EXPECT_EQ(engine::Resources::unloadPassCount(), 0);

    Assets()["assets/res/luacode/luamain"] = "x = 1";
    Assets()["assets/res/luacode/config/item"] = "id=1";
    LuaManager::Init();
    // The text was stored under config/item, so this also shows that file names go through the
    // same key mapping as modules.
    EXPECT_EQ(LuaManager::GetLuaFileString("config/Item.cfg"), "id=1");
    EXPECT_NE(LuaManager::GetLuaStack().find("stack traceback"), std::string::npos);
    LuaManager::LuaGC();
    // The unload pass is counted after an engine step, so the step has to come between LuaGC and
    // the check.
    engine::Engine::Get().Step(0.01f);
    EXPECT_EQ(engine::Resources::unloadPassCount(), 1);

    std::vector<uint8_t> bytes{0x00, 0xFF, 0x5A};
    // Flips every bit in place: 0x5A is 01011010 and becomes 10100101, which is 0xA5. Flipping
    // twice restores the input, so Decode brings the first bytes back.
    LuaManager::Encode(bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0x00, 0xA5}));
    LuaManager::Decode(bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x5A}));

    std::vector<std::string> console;
    auto id = engine::Console::Subscribe(
        [&](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    // Level 1 prints nothing and level 2 prints exactly one console line.
    LuaManager::PrintLuaStack(1);
    EXPECT_TRUE(console.empty());
    LuaManager::PrintLuaStack(2);
    EXPECT_EQ(console.size(), 1u);
    // The callback writes to the local `console` by reference, so it must not stay subscribed
    // after the test returns.
    engine::Console::Unsubscribe(id);
}

}  // namespace
