#pragma once
// The story preview's script entry: one function of the debug library.
struct lua_State;

namespace stalwyn {

void InstallStoryPreviewLua(lua_State* L);

}  // namespace stalwyn
