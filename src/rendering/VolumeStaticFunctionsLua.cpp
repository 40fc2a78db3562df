// Script binding of the volume and light library.
#include "rendering/RegisterRenderingLua.h"
#include "rendering/functions/VolumeStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn {

namespace {

/// The text dictionary of a script table (nil for none); keys and values that are not text
/// are skipped.
void SetMainLightControl(bool isReset, lua::LuaTable params) {
    // No table and an empty table are different calls: the first passes nullopt, the second an
    // empty map.
    if (!params.valid()) return VolumeStaticFunctions::SetMainLightControl(isReset, std::nullopt);
    VolumeStaticFunctions::LightParams map;
    lua_State* L = params.ref().state();
    params.ref().Push(L);
    // lua_next takes the previous key from the top of the stack; nil asks for the first pair.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // The types are tested before lua_tostring because that call turns a number into a string
        // in place, and doing so to a key would confuse lua_next. A pair such as 1 = "a" is
        // therefore skipped.
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING)
            map.emplace(lua_tostring(L, -2), lua_tostring(L, -1));
        // Removes the value only; the key stays for the next lua_next.
        lua_pop(L, 1);
    }
    // The last lua_next has already popped its key, so only the table is left to remove.
    lua_pop(L, 1);
    VolumeStaticFunctions::SetMainLightControl(isReset, map);
}

}  // namespace

// SetMainLightControl is bound through the adapter above, which turns the script table into a map;
// the others bind directly.
void InstallVolumeStaticFunctionsLua(lua_State* L) {
    using V = VolumeStaticFunctions;
    lua::LuaClass<V>(L, "VolumeStaticFunctions")
        .Function<&V::SetDepthOfField>("SetDepthOfField")
        .Function<&V::HideScenePlannarShadow>("HideScenePlannarShadow")
        .Function<&V::HideRealtimeShadows>("HideRealtimeShadows")
        .Function<&V::CheckDisableRealtimeShadows>("CheckDisableRealtimeShadows")
        .Function<&V::SetVolumeMirro>("SetVolumeMirro")
        .Function<&V::GetMainLightCharacterLightDir>("GetMainLightCharacterLightDir")
        .Function<&V::SetMainLightCharacterLightDir>("SetMainLightCharacterLightDir")
        .Function<&V::SetMainLightCharacterLightParams>("SetMainLightCharacterLightParams")
        .Function<&SetMainLightControl>("SetMainLightControl")
        .Function<&V::SetPipelineColorCopyEnable>("SetPipelineColorCopyEnable");
}

}  // namespace stalwyn
