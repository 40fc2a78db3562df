#pragma once
// The script installers of this library, one per script-facing class (each defined in the
// <Class>Lua.cpp beside the class); the assets module record lists them in installation order.
struct lua_State;

namespace stalwyn {

void InstallImageResPreLoaderLua(lua_State* L);
void InstallParticleTemplateLoaderLua(lua_State* L);
void InstallResPreLoaderLua(lua_State* L);
void InstallTemplateAssetHandlerLua(lua_State* L);
void InstallTemplateLoaderLua(lua_State* L);
void InstallUIResPreLoaderLua(lua_State* L);

}  // namespace stalwyn
