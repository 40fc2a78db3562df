#pragma once
// The script surface of the start-up services, and of the network classes that live beside the
// network manager's own registration: one installer per script-facing class (each in the
// <Class>Lua.cpp beside it) and the entry that adds them, after the network ones, to the Lua
// states.
#include <lua.hpp>

namespace stalwyn {

/// Adds the core, network and start-up installers to every Lua state created from now on (and to
/// the live one). Idempotent; call it before the scripts start.
void RegisterStartupLua();

void InstallCheckInConfigLua(lua_State* L);
void InstallSolarEngineSdkLua(lua_State* L);
void InstallAdjustSdkLua(lua_State* L);
void InstallFireBaseSdkLua(lua_State* L);
void InstallUwaGpmSdkLua(lua_State* L);
// Defined in net/, beside their classes.
void InstallEnginePingLua(lua_State* L);
void InstallProtoDebugCliLua(lua_State* L);

}  // namespace stalwyn
