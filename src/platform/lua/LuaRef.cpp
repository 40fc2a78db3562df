/*
 * Takes registry slots for Lua values and gives them back in two steps: Release queues a slot
 * number under the lock, and Drain later frees the queued batch in Lua.
 */
#include "platform/lua/LuaRef.h"

#include "platform/lua/LuaState.h"

namespace stalwyn::lua {

namespace detail {

void RefQueue::Release(int ref) {
    std::lock_guard lock(mutex);
    if (L != nullptr) released.push_back(ref);
}

size_t RefQueue::Drain() {
    std::vector<int> refs;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the shared list under the lock, so the luaL_unref loop runs without
        // blocking threads in Release.
        refs.swap(released);
    }
    lua_State* state = L.load();
    if (state == nullptr) return 0;
    for (int ref : refs) luaL_unref(state, LUA_REGISTRYINDEX, ref);
    return refs.size();
}

}  // namespace detail

LuaRef::LuaRef(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return;
    auto queue = LuaState::QueueOf(L);
    if (!queue) return;
    lua_pushvalue(L, index);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    slot_ = std::make_shared<Slot>(std::move(queue), ref);
}

int LuaRef::type() const {
    lua_State* L = state();
    if (L == nullptr) return LUA_TNIL;
    Push(L);
    const int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

}  // namespace stalwyn::lua
