#pragma once
// The script surface of WidgetManager's fonts at start.
struct lua_State;

namespace stalwyn {

void InstallWidgetManagerFontsLua(lua_State* L);
/// Adds the installer to every Lua state created from now on.
void RegisterWidgetManagerFontsLua();

}  // namespace stalwyn
