#pragma once
// The script surface of the scene objects and triggers: one installer per script-facing class
// (each in the <Class>Lua.cpp beside it) and the entry that adds them to the Lua states.
#include <lua.hpp>

namespace stalwyn {

/// Registers the scene-object types and adds their installers to every Lua state created from now
/// on (and to the live one). Idempotent; call it before the scripts start.
void RegisterSceneObjectLua();

void InstallSceneObjectTriggerBaseLua(lua_State* L);
void InstallSceneObjectBoxTriggerLua(lua_State* L);
void InstallSceneObjectCapsuleTriggerLua(lua_State* L);
void InstallSceneObjectClickLua(lua_State* L);
void InstallRangeTriggerLua(lua_State* L);
void InstallDungeonInteractableObjectLua(lua_State* L);

}  // namespace stalwyn
