// Classes of the real script surface called from inside a coroutine get their own results back,
// as on the main thread.
#include <gtest/gtest.h>

#include "client/ScriptSurface.h"
#include "net/http/HttpClientComponent.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Makes an HttpClientComponent from a script running in a coroutine, on a node handed over as a
// Lua global, and checks the result first in the script and then from C++. An error in the
// coroutine becomes a false result of resume, which the outer assert raises again, so that it ends
// up as the failure text.
class ScriptSurfaceCoroutineTest : public EngineTest {};

TEST_F(ScriptSurfaceCoroutineTest, HttpComponentsComeBackAsThemselvesInsideACoroutine) {
    RegisterScriptSurface();
    lua::LuaState state;
    auto node = engine::Node::Create("Net");
    // The coroutine body looks the node up by its global name, so the global has to exist before
    // DoString runs.
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(state.L(), node);
    lua_setglobal(state.L(), "node");
    try {
        state.DoString(R"(
            local co = coroutine.create(function()
                local made = HttpClientComponent.CreateHttpComponent(node)
                assert(made ~= node, 'got the node back')
                assert(getmetatable(made).__name == 'HttpClientComponent', tostring(made))
                assert(HttpClientComponent.m_httpClientComponent == made)
                assert(type(HttpClientComponent.m_httpClientComponent) ~= 'function')
                return 'done'
            end)
            local ok, result = coroutine.resume(co)
            assert(ok and result == 'done', tostring(result))
        )", "=test");
    } catch (const lua::LuaException& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(HttpClientComponent::m_httpClientComponent, node->GetComponent<HttpClientComponent>());
    // This static pointer outlives the test and would keep the component referenced in later ones.
    HttpClientComponent::m_httpClientComponent.reset();
}

}  // namespace
}  // namespace stalwyn::test
