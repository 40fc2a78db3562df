// Script binding of the scene-effect switches.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/sceneeffect/SceneEffectControlLua.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// Both functions are static in C++, so they are bound as plain functions of the script class and
// need no instance.
void InstallSceneEffectControlLuaLua(lua_State* L) {
    using S = SceneEffectControlLua;
    lua::LuaClass<S>(L, "SceneEffectControlLua")
        .Function<&S::ResetGlobal>("ResetGlobal")
        .Function<&S::SetSceneQuality>("SetSceneQuality");
}

}  // namespace stalwyn
