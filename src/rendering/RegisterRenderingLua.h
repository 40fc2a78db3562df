/*
 * Declares the installers that each add a group of rendering functions to a Lua state; the
 * rendering module lists them as its bindings. Forward-declaring lua_State spares includers the
 * Lua headers.
 */
#pragma once
// The rendering layer's script installers.
struct lua_State;

namespace stalwyn {

void InstallVolumeStaticFunctionsLua(lua_State* L);
void InstallRenderingDebugFunctionsLua(lua_State* L);
void InstallSceneLightProbesLua(lua_State* L);
void InstallBrokenScreenEffectFunctionLua(lua_State* L);
void InstallCameraMirrorLua(lua_State* L);
void InstallRenderPipelineDebugLua(lua_State* L);
void InstallSkillTrackDebugLua(lua_State* L);
void InstallSceneComponentsLua(lua_State* L);
void InstallRenderFeaturesLua(lua_State* L);

}  // namespace stalwyn
