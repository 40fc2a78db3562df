#pragma once
// The script surface of the scene-node pools: the facade and the kind enumeration, one installer
// each (in the <Class>Lua.cpp beside it), and the entry that adds them to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the installers to every Lua state created from now on (and to the live one). Idempotent;
/// call it before the scripts start.
void RegisterObjectPoolLua();

void InstallObjectPoolManagerLua(lua_State* L);
void InstallSceneNodeTypeLua(lua_State* L);

}  // namespace stalwyn
