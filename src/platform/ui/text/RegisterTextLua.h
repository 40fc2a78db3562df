#pragma once
// Script surface of the toolkit's text path.
struct lua_State;

namespace stalwyn {

void InstallTextFormatLua(lua_State* L);
/// Adds the text path's classes to every Lua state created from now on.
void RegisterUiTextLua();

}  // namespace stalwyn
