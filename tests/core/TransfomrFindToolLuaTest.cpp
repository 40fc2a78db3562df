// The node-tree searches reached from a Lua chunk, as TransfomrFindTool functions and as methods
// of the nodes.
#include <string>

#include "core/LuaScript.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Gives the chunks the tree Root/A/Target through the global "root"; the other nodes must be
// reached by searching.
class TransfomrFindToolLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = engine::Node::Create("Root");
        auto a = engine::Node::Create("A");
        a->SetParent(root_);
        auto deep = engine::Node::Create("Target");
        deep->SetParent(a);
        lua_ = std::make_unique<LuaScript>();
        // Push leaves the node on top of the Lua stack and lua_setglobal takes it off again, so
        // the stack ends level.
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(lua_->state().L(), root_);
        lua_setglobal(lua_->state().L(), "root");
    }
    void TearDown() override {
        // The state closes first, so the nodes that Lua values still hold are let go before the
        // engine is torn down.
        lua_.reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> root_;
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(TransfomrFindToolLuaTest, NodesAnswerAsMethodsAndThroughTheLibrary) {
    lua_->Run(R"(
        local target = root:DeepFindChild("Target")
        full = target:GetFullPath()
        below = target:GetFullPath(root)
        inside = target:IsDeepChild(root)
        outside = root:IsDeepChild(target)
        same = rawequal(TransfomrFindTool.DeepFindChild(root, "Target"), target)
        missing = root:DeepFindChild("Nothing") == nil
        nothing = TransfomrFindTool.GetFullPath(nil)
    )");
    EXPECT_EQ(lua_->Global<std::string>("full"), "Root/A/Target");
    // With a top parent given, the path begins below it and leaves its name out.
    EXPECT_EQ(lua_->Global<std::string>("below"), "A/Target");
    EXPECT_TRUE(lua_->Global<bool>("inside"));
    EXPECT_FALSE(lua_->Global<bool>("outside"));
    // rawequal ignores any __eq metamethod, so the same node must reach Lua as the identical value
    // by both routes.
    EXPECT_TRUE(lua_->Global<bool>("same"));
    EXPECT_TRUE(lua_->Global<bool>("missing"));
    // A nil node gives an empty path through the library and raises no error.
    EXPECT_EQ(lua_->Global<std::string>("nothing"), "");
    // Called with a dot, so the string lands where the node itself should be.
    EXPECT_NE(lua_->Error("root.GetFullPath('Root')")
                  .find("bad self to 'Node.GetFullPath' (Node expected, got string)"),
              std::string::npos);
}

// A chain as deep as a script makes it with SetParent: the searches and the teardown walk it
// without recursing.
TEST_F(TransfomrFindToolLuaTest, AChainOfAHundredThousandNodesIsSearched) {
    auto last = root_;
    // Each node is the only child of the one before, so the depth equals the count. Only the last
    // has another name, which makes both searches go down the whole chain.
    for (int i = 1; i <= 100'000; ++i) {
        auto node = engine::Node::Create(i == 100'000 ? "Deepest" : "N");
        node->SetParent(last, false);
        last = node;
    }
    lua_->Run(R"(
        local deepest = root:DeepFindChild("Deepest")
        missing = root:DeepFindChild("Nothing") == nil
        length = #deepest:GetFullPath()
    )");
    EXPECT_TRUE(lua_->Global<bool>("missing"));
    // 4 for "Root", 99,999 times the two characters of "/N" and 8 for "/Deepest": 200010.
    EXPECT_EQ(lua_->Global<int>("length"), static_cast<int>(std::string("Root").size() + 99'999 * 2 + 8));
}

}  // namespace
}  // namespace stalwyn::test
