// GameSceneManager for the scripts: a static table. The scene callbacks take a plain function (or
// nil to clear), raised with (scene name, isDone, progress, scene id); loadAdditiveSceneDone is a
// property holding a function.
#include "assets/scenes/Bindings.h"
#include "assets/scenes/GameSceneManager.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"

namespace stalwyn {

void InstallGameSceneManagerLua(lua_State* L) {
    using M = GameSceneManager;
    lua::LuaClass<M>(L, "GameSceneManager")
        .Function<&M::SetLuaLoadSingleSceneCallBack>("SetLuaLoadSingleSceneCallBack")
        .Function<&M::SetLuaLoadAdditiveSceneCallBack>("SetLuaLoadAdditiveSceneCallBack")
        .Function<&M::SetLuaUnLoadAdditiveSceneCallBack>("SetLuaUnLoadAdditiveSceneCallBack")
        .Function<&M::LoadSingleScene>("LoadSingleScene")
        .Function<&M::LoadAdditiveScene>("LoadAdditiveScene")
        .Function<&M::ReleaseScene>("ReleaseScene")
        .Function<&M::SetSceneActive>("SetSceneActive")
        .Function<&M::GetActiveSceneName>("GetActiveSceneName")
        .Function<&M::SetSceneRootSceneNodeActive>("SetSceneRootSceneNodeActive")
        .Function<&M::GetSceneRootSceneNode>("GetSceneRootSceneNode")
        .Function<&M::GetVirtualCameraNode>("GetVirtualCameraNode")
        .Function<&M::StartLoadSceneOver>("StartLoadSceneOver")
        .Function<&M::ResetSceneAsy>("ResetSceneAsy")
        .Variable<&M::loadAdditiveSceneDone>("loadAdditiveSceneDone");
}

}  // namespace stalwyn
