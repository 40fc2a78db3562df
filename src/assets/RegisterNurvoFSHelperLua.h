#pragma once
// The script surface of NurvoFSHelper (and the asset packs it hands out).
#include <lua.hpp>

namespace stalwyn {

/// Adds the installer to every Lua state created from now on (and to the live one). Idempotent.
void RegisterNurvoFSHelperLua();
void InstallNurvoFSHelperLua(lua_State* L);

}  // namespace stalwyn
