// The binding's cost against the raw Lua C API doing the same work, measured in the same run:
//   a bound static call with three number out-values vs a lua_CFunction pushing three numbers;
//   raising a (table, function) callback vs lua_pcall of a global function with the same values.
#include <benchmark/benchmark.h>

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

namespace {

using namespace stalwyn;

struct BenchLibrary {
    static void GetPosition(float& x, float& y, float& z) {
        x = 1.0f;
        y = 2.0f;
        z = 3.0f;
    }
};

int RawPosition(lua_State* L) {
    lua_pushnumber(L, 1.0f);
    lua_pushnumber(L, 2.0f);
    lua_pushnumber(L, 3.0f);
    return 3;
}

void Install(lua_State* L) {
    lua::LuaClass<BenchLibrary>(L, "BenchLibrary")
        .Function<&BenchLibrary::GetPosition>("GetPosition");
    lua_register(L, "RawPosition", RawPosition);
}

constexpr const char* kLoop = R"lua(
local f = ...
return function(n)
    local s = 0
    for i = 1, n do
        local x, y, z = f()
        s = s + x + y + z
    end
    return s
end
)lua";

// Runs `kCalls` calls of the global function `name` from a Lua loop per iteration.
void CallLoop(benchmark::State& st, const char* name) {
    constexpr int kCalls = 1000;
    lua::LuaState::AddBinding(&Install);
    lua::LuaState state;
    lua_State* L = state.L();
    luaL_loadstring(L, kLoop);
    lua_getglobal(L, name);
    if (lua_isnil(L, -1)) {  // BenchLibrary.GetPosition
        lua_pop(L, 1);
        lua_getglobal(L, "BenchLibrary");
        lua_getfield(L, -1, "GetPosition");
        lua_remove(L, -2);
    }
    lua_call(L, 1, 1);
    const int loop = lua_gettop(L);
    for (auto _ : st) {
        lua_pushvalue(L, loop);
        lua_pushinteger(L, kCalls);
        lua_call(L, 1, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    st.SetItemsProcessed(st.iterations() * kCalls);
}

void BM_BoundOutValues(benchmark::State& st) {
    CallLoop(st, "BenchLibrary.GetPosition");
}
void BM_RawOutValues(benchmark::State& st) {
    CallLoop(st, "RawPosition");
}

constexpr const char* kHandler =
    "owner = {n = 0}; function onEvent(self, v) self.n = self.n + v end";

void BM_BoundCallbackRaise(benchmark::State& st) {
    lua::LuaState state;
    lua_State* L = state.L();
    state.DoString(kHandler);
    lua_getglobal(L, "owner");
    lua::LuaTable table(lua::LuaRef(L, -1));
    lua_getglobal(L, "onEvent");
    lua::LuaFunction function(lua::LuaRef(L, -1));
    lua_pop(L, 2);
    const lua::LuaCallback callback(table, function);
    for (auto _ : st) callback.Raise(1.0f);
}

void BM_RawCallbackPcall(benchmark::State& st) {
    lua::LuaState state;
    lua_State* L = state.L();
    state.DoString(kHandler);
    for (auto _ : st) {
        lua_getglobal(L, "onEvent");
        lua_getglobal(L, "owner");
        lua_pushnumber(L, 1.0f);
        if (lua_pcall(L, 2, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
}

BENCHMARK(BM_BoundOutValues);
BENCHMARK(BM_RawOutValues);
BENCHMARK(BM_BoundCallbackRaise);
BENCHMARK(BM_RawCallbackPcall);

}  // namespace

BENCHMARK_MAIN();
