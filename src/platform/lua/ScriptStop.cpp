#include "platform/lua/ScriptStop.h"

#include <lua.hpp>

#include <atomic>

namespace stalwyn::lua {

namespace {

// Instructions between two looks at the request while none is raised.
constexpr int kHookStep = 10000;

std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the request is raised from a signal handler");

void StopHook(lua_State* L, lua_Debug* /*ar*/) {
    if (!gStopRequested.load(std::memory_order_relaxed)) {
        // Back to the usual pace once a request was taken back.
        if (lua_gethookcount(L) != kHookStep) lua_sethook(L, StopHook, LUA_MASKCOUNT, kHookStep);
        return;
    }
    // From now on every instruction raises, so a pcall in the script cannot swallow the stop.
    lua_sethook(L, StopHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "the run was stopped");
}

}  // namespace

void RequestScriptStop() { gStopRequested.store(true, std::memory_order_relaxed); }

void ClearScriptStop() { gStopRequested.store(false, std::memory_order_relaxed); }

bool ScriptStopRequested() { return gStopRequested.load(std::memory_order_relaxed); }

void InstallStopHook(lua_State* L) { lua_sethook(L, StopHook, LUA_MASKCOUNT, kHookStep); }

}  // namespace stalwyn::lua
