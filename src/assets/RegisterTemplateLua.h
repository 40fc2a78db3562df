#pragma once
// The script surface of template instancing and the pre-loaders: one installer per script-facing
// class (each in the <Class>Lua.cpp beside it) and the entry that adds them to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Registers the template types and adds their installers (after the asset layer's own) to every
/// Lua state created from now on (and to the live one). Idempotent; call it before the scripts
/// start.
void RegisterTemplateLua();

void InstallTemplateAssetHandlerLua(lua_State* L);
void InstallTemplateLoaderLua(lua_State* L);
void InstallParticleTemplateLoaderLua(lua_State* L);
void InstallResPreLoaderLua(lua_State* L);
void InstallUIResPreLoaderLua(lua_State* L);
void InstallImageResPreLoaderLua(lua_State* L);

}  // namespace stalwyn
