// Common for the scripts. The Lua file lists cross as tables of file name to relative path;
// GetFileDir fills the table it is given, as it fills its map.
#include <optional>
#include <string>
#include <string_view>

#include "core/ids/Bindings.h"
#include "core/ids/Common.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {

template <>
struct LuaType<Common::LuaFileMap> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static Common::LuaFileMap Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        Common::LuaFileMap map;
        i = lua_absindex(L, i);
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING)
                map.emplace(lua_tostring(L, -2), lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        return map;
    }
    static void Push(lua_State* L, const Common::LuaFileMap& map) {
        lua_createtable(L, 0, static_cast<int>(map.size()));
        for (const auto& [name, path] : map) {
            lua_pushlstring(L, path.data(), path.size());
            lua_setfield(L, -2, name.c_str());
        }
    }
};

}  // namespace stalwyn::lua

namespace stalwyn {

namespace {

void GetFileDir(const std::string& path, lua::LuaTable table) {
    if (!table) throw lua::ArgError{2, "table expected, got nil"};
    lua_State* L = table.ref().state();
    table.ref().Push(L);
    Common::LuaFileMap map = lua::LuaType<Common::LuaFileMap>::Check(L, -1, 2);
    lua_pop(L, 1);
    // A duplicate name fails before anything is written back, like the map it stands for.
    Common::GetFileDir(path, map);
    for (const auto& [name, relative] : map) table.Set(name, relative);
}

}  // namespace

void InstallCommonLua(lua_State* L) {
    lua::LuaClass<Common>(L, "Common")
        .Function<&Common::PathCombine>("PathCombine")
        .Function<&Common::GetAssetsInnerPath>("GetAssetsInnerPath")
        .Function<&Common::GetAssetsOutterPath>("GetAssetsOutterPath")
        .Function<&Common::GetPlatform>("GetPlatform")
        .Function<&Common::GetDeviceLanguage>("GetDeviceLanguage")
        .Function<&Common::ExitGame>("ExitGame")
        .Function<&Common::GetDeviceUniqueId>("GetDeviceUniqueId")
        .Function<&GetFileDir>("GetFileDir")
        .Function<&Common::GetLuaFileDict>("GetLuaFileDict")
        .Function<&Common::GetFileDirs>("GetFileDirs");
}

}  // namespace stalwyn
