// The scripts reach the scene colours through the general library and switch presets through the
// scene-effect library.
#include <gtest/gtest.h>

#include <memory>

#include "environment/light/EnvLightController.h"
#include "environment/light/EnvLightLua.h"
#include "environment/light/SceneEnvLightController.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Runs short Lua scripts against real nodes and checks in C++ what they changed. A test first
// installs the bindings into its state, then publishes nodes as Lua globals, then runs the script,
// since the script needs both the libraries and the names. One test goes through the controller
// object a node returns, the other through a library call that searches below a root node.
class EnvLightLuaTest : public EngineTest {
protected:
    // Pushing leaves the node on top of the Lua stack, and lua_setglobal pops it while binding the
    // name, so the stack ends at its former height.
    void SetGlobal(const char* name, const std::shared_ptr<engine::Node>& node) {
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(state_.L(), node);
        lua_setglobal(state_.L(), name);
    }
    lua::LuaState state_;
};

TEST_F(EnvLightLuaTest, ScriptsRecolourThroughTheControllerOfANode) {
    environment::InstallEnvLightLua(state_.L());
    auto node = engine::Node::Create("EnvLight");
    auto controller = node->AddComponent<environment::EnvLightController>();
    auto light = engine::Node::Create("Main")->AddComponent<render::Light>();
    controller->m_MainLightOne = light;
    SetGlobal("node", node);
    SetGlobal("plain", engine::Node::Create("Plain"));
    // No engine step runs here, so the script calls Start itself. The sixteenth colour of
    // SetSceneColor sets the ambient light first, and the later SetEnvColor replaces it. A node
    // without the component yields nil.
    state_.DoString(R"lua(
        assert(LuaStaticFunctions.GetEnvLightController(plain) == nil)
        local c = LuaStaticFunctions.GetEnvLightController(node)
        c:Start()
        local k = Color.New(0.5, 0.25, 0, 1)
        c:SetSceneColor(k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, Color.New(0.1, 0.2, 0.3, 1), k)
        c:SetEnvColor(Color.New(0.4, 0.4, 0.4, 1), k)
        assert(c.m_MainLightOne ~= nil and c.m_SpotLightOne == nil)
    )lua",
                    "=test");
    EXPECT_EQ(light->color, (Color{0.5f, 0.25f, 0, 1}));
    // 0.4 comes from the second call; 0.1, 0.2, 0.3 would mean that SetEnvColor had no effect.
    EXPECT_EQ(render::RenderSettings::ambientLight(), (Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(EnvLightLuaTest, ChangeEnvLightAppliesThePresetOfTheRootsMixedLight) {
    environment::InstallEnvLightLua(state_.L());
    auto root = engine::Node::Create("Root");
    // The controller sits at Root/Light/MixedLight, while the scripts pass only the root, so the
    // library has to find its way down.
    auto mixed = engine::Node::Create("MixedLight", engine::Node::Create("Light", root));
    auto controller = mixed->AddComponent<environment::SceneEnvLightController>();
    controller->config = std::make_shared<environment::SceneEnvLightConfig>();
    controller->config->settings.push_back({.id = "night", .comment = "Night"});
    SetGlobal("root", root);
    // One call has a root but an empty id, the other a valid id but no root. Both must return
    // without an error and leave the selection empty.
    state_.DoString(R"lua(
        SceneEffectControlLua.ChangeEnvLight("", root)
        SceneEffectControlLua.ChangeEnvLight("night", nil)
    )lua",
                    "=test");
    EXPECT_EQ(controller->selectedId, "");
    state_.DoString(R"lua(SceneEffectControlLua.ChangeEnvLight("night", root))lua", "=test");
    EXPECT_EQ(controller->selectedId, "night");
}

}  // namespace
}  // namespace stalwyn::test
