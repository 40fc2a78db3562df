// Script binding of the camera library's base and main camera.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallCameraStaticFunctionLua(lua_State* L) {
    using C = CameraStaticFunction;
    lua::LuaClass<C>(L, "CameraStaticFunction")
        .Property<&C::GetBaseCamera, &C::SetBaseCamera>("BaseCamera")
        .Property<&C::GetMainCamera>("GetMainCamera")
        .Function<&C::InitBaseCamera>("InitBaseCamera")
        .Function<&C::InitBaseCameraData>("InitBaseCameraData")
        .Property<&C::GetMainCameraSceneNode>("GetMainCameraSceneNode")
        .Function<&C::GetCamera>("GetCamera")
        .Function<&C::SwitchMainCamera>("SwitchMainCamera")
        .Function<&C::CopyCameraParams>("CopyCameraParams")
        .Property<&C::ShowOriginalMainCamera>("ShowOriginalMainCamera");
}

}  // namespace stalwyn
