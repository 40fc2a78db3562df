#pragma once
// The handle the HTTP requests return reaches the scripts as nil: the results come through the
// callbacks, and nothing in the scripts waits on the handle.
#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::lua {

template <>
struct LuaType<std::shared_ptr<engine::AsyncOperation>> {
    static constexpr int Slots = 1;
    static void Push(lua_State* L, const std::shared_ptr<engine::AsyncOperation>&) {
        lua_pushnil(L);
    }
};

}  // namespace stalwyn::lua
