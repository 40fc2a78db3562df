// Export-list types the Lua host installs once the scene classes exist: `Transform` names the
// node class (nodes are their own transforms) and render targets handed to the scripts are
// `RenderTexture` objects with their size and their created state.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaStack.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::test {
namespace {

class EngineExportTypesTest : public LibsTest {};

TEST_F(EngineExportTypesTest, TransformIsTheNodeClassAndRenderTexturesShowTheirState) {
    auto node = engine::Node::Create("Holder");
    auto target = std::make_shared<engine::RenderTexture>(640, 360, 24);
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(L, node);
    lua_setglobal(L, "holder");
    lua::LuaType<std::shared_ptr<engine::RenderTexture>>::Push(L, target);
    lua_setglobal(L, "target");
    Run(R"lua(
        assert(rawequal(Transform, Node))
        assert(holder.name == 'Holder')
        assert(target.width == 640 and target.height == 360 and target.depth == 24)
        assert(not target:IsCreated())
        target:Create()
        assert(target:IsCreated())
        target:Release()
        assert(not target:IsCreated())
        assert(not pcall(function() target.width = 1 end))
        for _, name in ipairs({'EventCallback0', 'EventCallback1', 'ListItemRenderer',
                               'PlayCompleteCallback', 'TransitionHook'}) do
            assert(type(_G[name]) == 'table', name)
        end
    )lua");
    target->Create();
    Run("assert(target:IsCreated())");
}

TEST_F(EngineExportTypesTest, ParticleSystemsAreComponentsAndStateReadingsHaveAClass) {
    auto node = engine::Node::Create("Sparks");
    auto particles = node->AddComponent<engine::ParticleSystem>();
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<engine::ParticleSystem>>::Push(L, particles);
    lua_setglobal(L, "sparks");
    Run(R"lua(
        assert(type(ParticleSystem) == 'table')
        assert(type(AnimatorStateInfo) == 'table')
        assert(sparks.enabled)
        sparks.enabled = false
    )lua");
    EXPECT_FALSE(particles->enabled());
}

}  // namespace
}  // namespace stalwyn::test
