#pragma once
// The script surface of the asset layer: one installer per script-facing class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them, after the start-up ones, to the Lua
// states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the core, network, start-up and asset installers to every Lua state created from now on
/// (and to the live one). Idempotent; call it before the scripts start.
void RegisterAssetsLua();

void InstallResourceLoaderLua(lua_State* L);
void InstallAssetPackageManagerLua(lua_State* L);

}  // namespace stalwyn
