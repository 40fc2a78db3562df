#pragma once
// The sequence layer's script installers: the sequence API, and the playables scripts reach
// through a director.
struct lua_State;

namespace stalwyn {

void InstallSequencesLua(lua_State* L);
void InstallPlayableLua(lua_State* L);

}  // namespace stalwyn
