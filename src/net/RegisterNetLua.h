#pragma once
// The script surface of the network layer: one installer per script-facing class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them, after the core ones, to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the core and network installers to every Lua state created from now on (and to the live
/// one). Idempotent; call it before the scripts start.
void RegisterNetLua();

void InstallNetManagerLua(lua_State* L);
void InstallClientLua(lua_State* L);
void InstallOfflineInfoLua(lua_State* L);
void InstallLuaBufferLua(lua_State* L);
void InstallProtocolBufferLua(lua_State* L);
void InstallProtocolBufferStaticFunctionsLua(lua_State* L);
void InstallNetManagerHttpLua(lua_State* L);
void InstallHttpClientComponentLua(lua_State* L);
void InstallHttpFileUtilLua(lua_State* L);
void InstallHttpReportUtilsLua(lua_State* L);
void InstallHttpImageUtilsLua(lua_State* L);
void InstallEnginePingLua(lua_State* L);
void InstallProtoDebugCliLua(lua_State* L);

}  // namespace stalwyn
