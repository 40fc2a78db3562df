#pragma once
// The script installers of this library, one per script-facing class (each defined in the
// <Class>Lua.cpp beside the class); the assets module record lists them in installation order.
struct lua_State;

namespace stalwyn {

void InstallDungeonInteractableObjectLua(lua_State* L);
void InstallRangeTriggerLua(lua_State* L);
void InstallSceneObjectBoxTriggerLua(lua_State* L);
void InstallSceneObjectCapsuleTriggerLua(lua_State* L);
void InstallSceneObjectClickLua(lua_State* L);
void InstallSceneObjectTriggerBaseLua(lua_State* L);

}  // namespace stalwyn
