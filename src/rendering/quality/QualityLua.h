#pragma once
// Script binding of the quality switches (installed by the rendering module).
struct lua_State;

namespace stalwyn {
void InstallRenderingQualityLua(lua_State* L);
}
