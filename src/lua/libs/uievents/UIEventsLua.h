#pragma once
// Installers of the UI event library's script classes, one per class in the <Class>Lua.cpp
// beside it; RegisterLuaLibs adds them.
#include <lua.hpp>

namespace stalwyn {

void InstallPointerEventDataLua(lua_State* L);
void InstallUIDragEventBehaviourLua(lua_State* L);
void InstallUIPointEventBehaviourLua(lua_State* L);
void InstallUIEventStaticFunctionsLua(lua_State* L);
void InstallSceneNodeClickLua(lua_State* L);
void InstallLoadFunctionsLua(lua_State* L);

}  // namespace stalwyn
