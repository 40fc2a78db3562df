// Script binding of the debug-tool library.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/debug/DebugStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallDebugStaticFunctionsLua(lua_State* L) {
    using D = DebugStaticFunctions;
    lua::LuaClass<D>(L, "DebugStaticFunctions")
        .Property<&D::printMemory>("printMemory")
        .Property<&D::getRendererFeatures>("getRendererFeatures")
        .Function<&D::setRendererFeatures>("setRendererFeatures")
        .Property<&D::getVolumeComponents>("getVolumeComponents")
        .Function<&D::setVolumeComponents>("setVolumeComponents")
        .Function<&D::setFrameRate>("setFrameRate")
        .Property<&D::getFrameRate>("getFrameRate")
        .Property<&D::GetCurSceneRealtimeShadows>("GetCurSceneRealtimeShadows")
        .Function<&D::SetCurSceneRealtimeShadows>("SetCurSceneRealtimeShadows")
        .Property<&D::SetHBAO>("SetHBAO")
        .Function<&D::GyroActive>("GyroActive")
        .Function<&D::AddLuaInspector>("AddLuaInspector")
        .Function<&D::SimulateLagBusyWait>("SimulateLagBusyWait")
        .Function<&D::Tag>("Tag")
        .Function<&D::AddShowProtocol>("AddShowProtocol")
        .Function<&D::UWAUIActive>("UWAUIActive")
        .Property<&D::UWAStaticInit>("UWAStaticInit");
}

}  // namespace stalwyn
