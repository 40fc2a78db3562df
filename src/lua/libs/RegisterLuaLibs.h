#pragma once
// The script libraries of the Lua host beside the host itself: local key/value files, the
// sensitive-word filter, the remote-debugging helpers (debug builds) and the value inspector,
// and audio. One installer per script-facing class, each in the <Class>Lua.cpp beside it; the
// Lua module record (LuaModule) lists them.
#include <lua.hpp>

namespace stalwyn {

void InstallLocalConfigManagerLua(lua_State* L);
void InstallDFAAlgorithmLua(lua_State* L);
void InstallLuaDebugToolLua(lua_State* L);
#if STALWYN_REMOTE_LUA_DEBUG
void InstallLuaRemoteDebugHelperLua(lua_State* L);
#endif
void InstallAudioManagerLua(lua_State* L);
void InstallOneShotMusicPlayerLua(lua_State* L);
void InstallStalwynAudioSourceLua(lua_State* L);
void InstallConstraintStaticFunctionLua(lua_State* L);
void InstallTweenDriverLua(lua_State* L);
void InstallTransformStaticFunctionsLua(lua_State* L);
void InstallRectTransformStaticFunctionsLua(lua_State* L);
void InstallCameraStaticFunctionLua(lua_State* L);
void InstallBattleCameraBehaviourLua(lua_State* L);
void InstallMaterialStaticFunctionsLua(lua_State* L);
void InstallEffectStaticFunctionsLua(lua_State* L);
void InstallTemplateStaticFunctionsLua(lua_State* L);
void InstallLuaStaticFunctionsLua(lua_State* L);
void InstallMoveComponentLua(lua_State* L);
void InstallBattleAssetPoolLua(lua_State* L);
void InstallDebugStaticFunctionsLua(lua_State* L);
void InstallMapAreaControlLua(lua_State* L);
void InstallSceneEffectControlLuaLua(lua_State* L);
void InstallLoginSkeletalLua(lua_State* L);
void InstallGameRacingStaticFunctionLua(lua_State* L);
void InstallPhysicsStaticFunctionsLua(lua_State* L);
void InstallEngineVideoControllerLua(lua_State* L);

}  // namespace stalwyn
