#pragma once
// The sequence layer's script installer.
struct lua_State;

namespace stalwyn {

void InstallSequencesLua(lua_State* L);

}  // namespace stalwyn
