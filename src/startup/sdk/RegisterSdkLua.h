#pragma once
// The script surface of the platform services: the login wrappers, the gallery and the web view.
#include <lua.hpp>

namespace stalwyn {

void InstallSdkLoginLua(lua_State* L);
void InstallImageSaveToolLua(lua_State* L);
void InstallSimpleWebViewBridgeLua(lua_State* L);

}  // namespace stalwyn
