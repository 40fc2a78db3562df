// Script binding of the video controller and of the scripts' way to it.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/video/EngineVideoController.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"

namespace stalwyn {

// Scripts get the playback calls and callback setters only. setMediaPlayer, pixelAspectRatio,
// ScaledWidth and ResetSharedVolume are not bound and stay on the C++ side.
void InstallEngineVideoControllerLua(lua_State* L) {
    using C = EngineVideoController;
    // A script should call SetLuaParam before the callback setters, since it clears them.
    // GetVolume returns the volume shared by all controllers, so it may reflect a value set
    // through another one.
    lua::LuaClass<C>(L, "EngineVideoController")
        .Base<engine::Component>()
        .Method<&C::LoadVideo>("LoadVideo")
        .Method<&C::Play>("Play")
        .Method<&C::Pause>("Pause")
        .Method<&C::Stop>("Stop")
        .Method<&C::isPlaying>("isPlaying")
        .Method<&C::CloseVideo>("CloseVideo")
        .Method<&C::GetRenderTexture>("GetRenderTexture")
        .Method<&C::SetLoop>("SetLoop")
        .Method<&C::SetSpeedRate>("SetSpeedRate")
        .Method<&C::SetVolume>("SetVolume")
        .Method<&C::GetVolume>("GetVolume")
        .Method<&C::Seek>("Seek")
        .Method<&C::SetLuaParam>("SetLuaParam")
        .Method<&C::SetPrepareCompletedCallBack>("SetPrepareCompletedCallBack")
        .Method<&C::SetPlayEndCallBack>("SetPlayEndCallBack")
        .Method<&C::SetFirstFrameReadyCallBack>("SetFirstFrameReadyCallBack")
        .Method<&C::SetPlayErrorCallBack>("SetPlayErrorCallBack");
    using S = EngineVideoStaticFuncs;
    // VideoPluginNode and MediaPlayer are properties whose getters lock a weak pointer, giving
    // null once the node is gone. SetVideoNodeSource is left unbound, so scripts cannot redirect
    // where the controller is looked up.
    lua::LuaClass<S>(L, "EngineVideoStaticFuncs")
        .Function<&S::Init>("Init")
        .Function<&S::setActiveVideo>("setActiveVideo")
        .Function<&S::GetEngineVideoScript>("GetEngineVideoScript")
        .Property<&S::VideoPluginNode>("VideoPluginNode")
        .Property<&S::MediaPlayer>("MediaPlayer");
}

}  // namespace stalwyn
