#pragma once
// The script installers of this library, one per script-facing class (each defined in the
// <Class>Lua.cpp beside the class); the core module record lists them in installation order.
struct lua_State;

namespace stalwyn {

void InstallStalwynByteBufferLua(lua_State* L);

}  // namespace stalwyn
