#pragma once
// The character layer's script installers.
struct lua_State;

namespace stalwyn {

void InstallCharacterEffectFunctionsLua(lua_State* L);
void InstallTavroAnimationLua(lua_State* L);
void InstallCharacterAnimationLua(lua_State* L);
/// The reflected types of the character layer that content places on nodes.
void RegisterCharacterTypes();

}  // namespace stalwyn
