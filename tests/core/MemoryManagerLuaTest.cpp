// MemoryManager reached from a Lua chunk: the completion callback is a (table, function) pair,
// and a script error in one is logged while the next still runs.
#include <string>
#include <vector>

#include "core/LuaScript.h"
#include "core/runtime/MemoryManager.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// An empty component whose only use is to be the object MemoryManager gets when it asks for a
// routine host.
class Host : public engine::Component {};

class MemoryManagerLuaTest : public EngineTest {
protected:
    // The order matters: the node and its component need the engine that the base SetUp brings up,
    // and the script state comes last because LuaScript must be created after the engine fixture.
    // With no package unloader set, a pass has no package operation to wait for.
    void SetUp() override {
        EngineTest::SetUp();
        host_ = engine::Node::Create("StartGame")->AddComponent<Host>();
        MemoryManager::SetRoutineHost([this]() -> engine::Component* { return host_.get(); });
        MemoryManager::SetPackageUnloader(nullptr);
        engine::Console::SetEchoToStderr(false);
        lua_ = std::make_unique<LuaScript>();
    }
    // Runs in reverse: the Lua state has to go before the engine does, and the host function
    // captures this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override {
        lua_.reset();
        MemoryManager::SetRoutineHost(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<Host> host_;
    std::unique_ptr<LuaScript> lua_;
};

// Three requests are made in one chunk: one whose callback raises an error, one without a
// callback, and one that records its owner's name. The error must not stop the third, and self
// must be the table passed as the first argument.
TEST_F(MemoryManagerLuaTest, CallbacksAreRaisedWithTheirTableAndAFailingOneIsLogged) {
    std::vector<std::string> console;
    engine::Console::Subscribe(
        [&](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
    lua_->Run(R"(
        calls = {}
        local owner = {name = "owner"}
        MemoryManager.RequestUnloadUnusedAssets(owner, function(self) error("first fails") end)
        MemoryManager.RequestUnloadUnusedAssets()
        MemoryManager.RequestUnloadUnusedAssets(owner, function(self) calls[#calls + 1] = self.name end)
    )");
    // Callbacks run while frames are stepped, not inside the request, so the result is collected
    // by a second chunk afterwards.
    Step(4);
    lua_->Run("joined = table.concat(calls, ',')");
    EXPECT_EQ(lua_->Global<std::string>("joined"), "owner");
    ASSERT_FALSE(console.empty());
    EXPECT_TRUE(console[0].starts_with("[MemoryManager] Unload complete callback error: "));
    // Lua puts the chunk position in front of an error text, so the prefix and the text are
    // checked separately.
    EXPECT_NE(console[0].find("first fails"), std::string::npos);
    // A wrong argument type is refused at the call itself, so no frame has to be stepped to see
    // it.
    EXPECT_NE(lua_->Error("MemoryManager.RequestUnloadUnusedAssets({}, 'f')")
                  .find("bad argument #2 to 'MemoryManager.RequestUnloadUnusedAssets' (function "
                        "expected, got string)"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
