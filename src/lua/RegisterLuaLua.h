#pragma once
// The script surface of the Lua host and its libraries: one installer per script-facing class
// (each in the <Class>Lua.cpp beside it), and the entry that adds them, after the asset layer's,
// to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Adds every installer up to this library to the Lua states created from now on (and to the
/// live one), and points LuaManager's module loader at the asset packages
/// (LuaAssetReader::Read). Idempotent; the host calls it before LuaManager::Init.
void RegisterLuaLua();

void InstallLuaManagerLua(lua_State* L);
void InstallDestroyEventLua(lua_State* L);
void InstallAutoReleaseLua(lua_State* L);
void InstallEngineExportTypesLua(lua_State* L);

}  // namespace stalwyn
