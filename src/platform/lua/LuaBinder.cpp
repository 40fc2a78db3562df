#include "platform/lua/LuaBinder.h"

namespace stalwyn::lua::binder {

namespace {
// The position of the script line that made the call. Properties run behind the binding's own
// index functions, so the nearest Lua frame may sit a level or two further up.
void PushWhere(lua_State* L) {
    lua_Debug ar;
    for (int level = 1; level <= 3 && lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
            return;
        }
    }
    lua_pushliteral(L, "");
}

const char* MemberName(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    return name ? name : "?";
}
}  // namespace

// Like Lua's own argument errors, the message starts with the position of the calling line.
void PushError(lua_State* L, const ArgError& error) {
    PushWhere(L);
    if (error.arg == 0)
        lua_pushfstring(L, "bad self to '%s' (%s)", MemberName(L), error.message.c_str());
    else
        lua_pushfstring(L, "bad argument #%d to '%s' (%s)", error.arg, MemberName(L),
                        error.message.c_str());
    lua_concat(L, 2);
}

void PushError(lua_State* L, const char* what) {
    PushWhere(L);
    lua_pushfstring(L, "%s: %s", MemberName(L), what);
    lua_concat(L, 2);
}

}  // namespace stalwyn::lua::binder
