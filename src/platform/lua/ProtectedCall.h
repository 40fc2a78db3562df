#pragma once
// Calling into Lua from C++: errors come back as LuaException carrying the Lua traceback of the
// failing code, never as a longjmp through C++ frames.
#include <lua.hpp>

#include "platform/lua/LuaException.h"

namespace stalwyn::lua {

/// The message handler: turns the error value into "message\nstack traceback:...".
int TracebackHandler(lua_State* L);

/// Calls the function below `nargs` arguments on the stack, like lua_pcall with TracebackHandler.
/// On success the `nresults` results are on the stack; on error the stack is restored to where it
/// was without the function and arguments, and LuaException is thrown.
void ProtectedCall(lua_State* L, int nargs, int nresults);

/// For callers that pushed TracebackHandler at `top` + 1 themselves, then the function and its
/// arguments: lua_pcall with that handler; on error the stack goes back to `top` and LuaException
/// is thrown. The handler stays on the stack on success (below the results).
inline void ProtectedCallWithHandler(lua_State* L, int top, int nargs, int nresults);

/// The exception for the error text a TracebackHandler produced (on top of the stack; not popped).
LuaException ExceptionFromStack(lua_State* L);

[[noreturn]] void ThrowCallError(lua_State* L, int top);

inline void ProtectedCallWithHandler(lua_State* L, int top, int nargs, int nresults) {
    if (lua_pcall(L, nargs, nresults, top + 1) != LUA_OK) ThrowCallError(L, top);
}

}  // namespace stalwyn::lua
