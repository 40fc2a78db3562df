#pragma once
// The general library's member that gives scripts a node's weather controller,
// `LuaStaticFunctions.GetCorvaneWeatherCtrl`. The controller's class, its settings and its
// actions reach scripts from its type registration.

struct lua_State;

namespace stalwyn::environment {

void InstallCorvaneWeatherCtrlLua(lua_State* L);

}  // namespace stalwyn::environment
