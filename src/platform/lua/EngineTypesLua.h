#pragma once
// Engine enumerations the scripts pass as integers. The engine classes themselves (Object, Node,
// Component) come from the type registry.
#include <lua.hpp>

namespace stalwyn::lua {

void InstallEngineTypes(lua_State* L);

}  // namespace stalwyn::lua
