// Export-list types the Lua host installs once the scene classes exist: `Transform` names the
// node class (nodes are their own transforms) and render targets handed to the scripts are
// `RenderTexture` objects with their size and their created state, shown by raw images; scripts
// make text dictionaries of their own.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaInspector.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/RoutineEnumerator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RawImage.h"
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

// A raw image shows what a script hands it, with the part and tint it sets.
TEST_F(EngineExportTypesTest, ARawImageTakesATextureAPartAndATint) {
    auto node = engine::Node::Create("Portrait");
    auto image = node->AddComponent<render::RawImage>();
    auto target = std::make_shared<engine::RenderTexture>(256, 256, 0);
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<render::RawImage>>::Push(L, image);
    lua_setglobal(L, "image");
    lua::LuaType<std::shared_ptr<engine::RenderTexture>>::Push(L, target);
    lua_setglobal(L, "target");
    Run(R"lua(
        assert(image.texture == nil)
        local uv = image.uvRect
        assert(uv.x == 0 and uv.y == 0 and uv.width == 1 and uv.height == 1)
        image.texture = target
        image.uvRect = Rect.New(0.25, 0, 0.5, 1)
        image.color = Color.New(1, 0.5, 0.5, 1)
        assert(image.texture.width == 256)
    )lua");
    EXPECT_EQ(image->texture, target);
    EXPECT_EQ(image->uvRect, (Rect{0.25f, 0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
}

// The text dictionary behaves as the engine's: a key added twice and a missing key read through
// the indexer are script errors; a missing key's TryGetValue is nil; keys and values come in key
// order.
TEST_F(EngineExportTypesTest, TextDictionariesKeepTextByKey) {
    Run(R"lua(
        local d = Dictionary_string_string.New()
        assert(d.Count == 0)
        d:Add('b', '2')
        d:Add('a', '1')
        assert(not pcall(function() d:Add('a', 'again') end))
        d:set_Item('c', '3')
        d:set_Item('c', '33')
        assert(d.Count == 3)
        assert(d:get_Item('c') == '33')
        assert(not pcall(function() return d:get_Item('z') end))
        assert(d:TryGetValue('a') == '1' and d:TryGetValue('z') == nil)
        assert(d:ContainsKey('b') and not d:ContainsKey('z'))
        assert(d:ContainsValue('2') and not d:ContainsValue('z'))
        assert(table.concat(d.Keys, ',') == 'a,b,c' and table.concat(d.Values, ',') == '1,2,33')
        assert(d:Remove('b') and not d:Remove('b'))
        d:Clear()
        assert(d.Count == 0 and #d.Keys == 0)
    )lua");
}

// A routine the client runs for a script is an enumerator the script polls: going until the
// routine ends, with nothing to wait on and no restart.
engine::Routine TwoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

TEST_F(EngineExportTypesTest, ARoutineRunForAScriptIsAnEnumeratorItPolls) {
    engine::Routine routine = TwoFrames();
    auto enumerator = std::make_shared<lua::RoutineEnumerator>(routine.state());
    auto host = engine::Node::Create("Host")->AddComponent<lua::LuaInspector>();
    host->StartCoroutine(std::move(routine));
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<lua::RoutineEnumerator>>::Push(L, enumerator);
    lua_setglobal(L, "routine");
    Run(R"lua(
        assert(routine:MoveNext())
        assert(routine.Current == nil)
        assert(not pcall(function() routine:Reset() end))
    )lua");
    ASSERT_TRUE(StepUntil([&] { return !enumerator->MoveNext(); }));
    Run("assert(not routine:MoveNext())");
}

// A script makes a wait for its own routines from a number of seconds; anything else is refused.
TEST_F(EngineExportTypesTest, AScriptMakesAWaitFromSeconds) {
    Run(R"lua(
        assert(WaitForSeconds.New(0.5) ~= nil)
        assert(not pcall(WaitForSeconds.New, 'soon'))
    )lua");
}

}  // namespace
}  // namespace stalwyn::test
