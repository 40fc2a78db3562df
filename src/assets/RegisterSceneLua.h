#pragma once
// The script surface of the scene managers: one installer per script-facing class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Registers the scene component types and adds the scene managers' installers to every Lua
/// state created from now on (and to the live one). Idempotent; call it before the scripts start.
void RegisterSceneLua();

void InstallGameSceneManagerLua(lua_State* L);
void InstallTemplateSceneManagerLua(lua_State* L);

}  // namespace stalwyn
