// Script binding of the remote-debugging file helpers; debug builds only.
#if STALWYN_REMOTE_LUA_DEBUG
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/debug/LuaRemoteDebugHelper.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {

/// A (path, ticks) pair crosses as a table with the fields Item1 and Item2.
template <>
struct LuaType<std::pair<std::string, int64_t>> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static std::pair<std::string, int64_t> Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        i = lua_absindex(L, i);
        lua_getfield(L, i, "Item1");
        lua_getfield(L, i, "Item2");
        std::pair<std::string, int64_t> out{lua_isstring(L, -2) ? lua_tostring(L, -2) : "",
                                            lua_tointeger(L, -1)};
        lua_pop(L, 2);
        return out;
    }
    static void Push(lua_State* L, const std::pair<std::string, int64_t>& v) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, v.first.data(), v.first.size());
        lua_setfield(L, -2, "Item1");
        lua_pushinteger(L, v.second);
        lua_setfield(L, -2, "Item2");
    }
};

namespace {

bool Exists(std::string path) {
    return LuaRemoteDebugHelper::Exists(path);
}
void CreateDirectory(std::string path) {
    LuaRemoteDebugHelper::CreateDirectory(path);
}
std::vector<std::pair<std::string, int64_t>> GetAllLuaFiles(std::string root) {
    return LuaRemoteDebugHelper::GetAllLuaFiles(root);
}
void WriteFile(std::string path, std::vector<uint8_t> content) {
    LuaRemoteDebugHelper::WriteFile(path, content);
}
void DeleteFile(std::string path) {
    LuaRemoteDebugHelper::DeleteFile(path);
}
void ClearDirectory(std::string path) {
    LuaRemoteDebugHelper::ClearDirectory(path);
}
void DeleteDirectory(std::string path) {
    LuaRemoteDebugHelper::DeleteDirectory(path);
}

void Install(lua_State* L) {
    LuaClass<LuaRemoteDebugHelper>(L, "LuaRemoteDebugHelper")
        .Function<&Exists>("Exists")
        .Function<&CreateDirectory>("CreateDirectory")
        .Function<&GetAllLuaFiles>("GetAllLuaFiles")
        .Function<&WriteFile>("WriteFile")
        .Function<&DeleteFile>("DeleteFile")
        .Function<&ClearDirectory>("ClearDirectory")
        .Function<&DeleteDirectory>("DeleteDirectory");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallLuaRemoteDebugHelperLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
#endif  // STALWYN_REMOTE_LUA_DEBUG
