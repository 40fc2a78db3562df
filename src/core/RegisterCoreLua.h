#pragma once
// The script surface of the core services: one installer per script-facing class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them all to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the core installers to every Lua state created from now on (and to the live one).
/// Idempotent; call it before the scripts start.
void RegisterCoreLua();

void InstallLogLua(lua_State* L);
void InstallCommonLua(lua_State* L);
void InstallFileHelperLua(lua_State* L);
void InstallTransfomrFindToolLua(lua_State* L);
void InstallTimeStampLua(lua_State* L);
void InstallQualityConfigManagerLua(lua_State* L);
void InstallMemoryManagerLua(lua_State* L);
void InstallStalwynByteBufferLua(lua_State* L);
void InstallSimpleFsmLua(lua_State* L);

}  // namespace stalwyn
