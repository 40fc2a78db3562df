#pragma once
// The script surface of the in-game content updates (UpdateManagerInGame, its events and
// UpdateManagerGameStep).
#include <lua.hpp>

namespace stalwyn {

/// Adds the installer to every Lua state created from now on (and to the live one). Idempotent.
void RegisterUpdateLua();
void InstallUpdateLua(lua_State* L);

}  // namespace stalwyn
