#pragma once
// The script installers of this library, one per script-facing class (each defined in the
// <Class>Lua.cpp beside the class); the assets module record lists them in installation order.
struct lua_State;

namespace stalwyn {

void InstallDataAssetPoolLua(lua_State* L);
void InstallMaterialPoolLua(lua_State* L);
void InstallObjectPoolManagerLua(lua_State* L);
void InstallSceneNodeTypeLua(lua_State* L);

}  // namespace stalwyn
