#pragma once
// The script surface of the in-game content updates (UpdateManagerInGame, its events and
// UpdateManagerGameStep) and of the layered file system's reading side (NurvoFS, FileIStream).
#include <lua.hpp>

namespace stalwyn {

/// Adds the installer to every Lua state created from now on (and to the live one). Idempotent.
void RegisterUpdateLua();
void InstallUpdateLua(lua_State* L);
void InstallNurvoFSLua(lua_State* L);

}  // namespace stalwyn
