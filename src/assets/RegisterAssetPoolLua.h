#pragma once
// The script surface of the material and data-asset pools: one installer per class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the pool installers to every Lua state created from now on (and to the live one).
/// Idempotent; call it before the scripts start.
void RegisterAssetPoolLua();

void InstallMaterialPoolLua(lua_State* L);
void InstallDataAssetPoolLua(lua_State* L);

}  // namespace stalwyn
