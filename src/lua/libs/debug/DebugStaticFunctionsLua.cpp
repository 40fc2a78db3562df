// Script binding of the debug-tool library.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/debug/DebugStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaInspector.h"

namespace stalwyn {

// Binds the inspector component as well as the library, so that a script can reach the table on a
// component that AddLuaInspector put on a node.
void InstallDebugStaticFunctionsLua(lua_State* L) {
    // The component the library adds to a node to hold a table for inspection.
    using lua::LuaInspector;
    // The table goes through its getter and setter, while foldouts is exposed as a plain field.
    lua::LuaClass<LuaInspector>(L, "LuaInspector")
        .Base<engine::Component>()
        .Property<&LuaInspector::table, &LuaInspector::setTable>("table")
        .Field<&LuaInspector::foldouts>("foldouts");
    using D = DebugStaticFunctions;
    // Tag, AddShowProtocol, UWAUIActive and UWAStaticInit have empty bodies. They are bound all
    // the same, so script calls to them succeed and do nothing; dropping an entry would leave
    // those calls with a nil function.
    lua::LuaClass<D>(L, "DebugStaticFunctions")
        .Function<&D::printMemory>("printMemory")
        .Function<&D::getVolumeComponents>("getVolumeComponents")
        .Function<&D::setVolumeComponents>("setVolumeComponents")
        .Function<&D::setFrameRate>("setFrameRate")
        .Function<&D::getFrameRate>("getFrameRate")
        .Function<&D::GetCurSceneRealtimeShadows>("GetCurSceneRealtimeShadows")
        .Function<&D::SetCurSceneRealtimeShadows>("SetCurSceneRealtimeShadows")
        .Function<&D::GyroActive>("GyroActive")
        .Function<&D::AddLuaInspector>("AddLuaInspector")
        .Function<&D::SimulateLagBusyWait>("SimulateLagBusyWait")
        .Function<&D::Tag>("Tag")
        .Function<&D::AddShowProtocol>("AddShowProtocol")
        .Function<&D::UWAUIActive>("UWAUIActive")
        .Function<&D::UWAStaticInit>("UWAStaticInit");
}

}  // namespace stalwyn
