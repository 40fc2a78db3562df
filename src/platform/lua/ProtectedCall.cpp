/*
 * Turns a failed Lua call into a C++ exception: the handler adds the traceback while the failing
 * frames still exist, and ExceptionFromStack later splits that text into message and traceback.
 */
#include "platform/lua/ProtectedCall.h"

#include <string>

namespace stalwyn::lua {

int TracebackHandler(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (message == nullptr) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            message = lua_tostring(L, -1);
        else
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    luaL_traceback(L, L, message, 1);
    return 1;
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
    const int function = lua_gettop(L) - nargs;
    lua_pushcfunction(L, TracebackHandler);
    // The handler slides under the function and takes over its index: with 5 values and nargs 2,
    // it lands at 3 and the function moves to 4.
    lua_insert(L, function);
    const int status = lua_pcall(L, nargs, nresults, function);
    if (status != LUA_OK) {
        // Copied out before the stack is cut, since Lua may free the string once it is popped.
        LuaException error = ExceptionFromStack(L);
        lua_settop(L, function - 1);
        throw error;
    }
    lua_remove(L, function);
}

void ThrowCallError(lua_State* L, int top) {
    LuaException error = ExceptionFromStack(L);
    lua_settop(L, top);
    throw error;
}

LuaException ExceptionFromStack(lua_State* L) {
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string full = text ? std::string(text, length) : std::string("(no error message)");
    static constexpr std::string_view kMarker = "\nstack traceback:";
    const auto at = full.find(kMarker);
    if (at == std::string::npos) return LuaException(full, {});
    // Taken before the resize cuts it off; the + 1 skips the marker's newline.
    std::string traceback(full, at + 1);
    full.resize(at);
    return LuaException(std::move(full), std::move(traceback));
}

}  // namespace stalwyn::lua
