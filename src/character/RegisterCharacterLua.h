#pragma once
// The character layer's script installers.
struct lua_State;

namespace stalwyn {

void InstallCharacterEffectFunctionsLua(lua_State* L);
void InstallTavroAnimationLua(lua_State* L);

}  // namespace stalwyn
