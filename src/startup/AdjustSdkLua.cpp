// Script binding of the attribution wrapper and its event enumeration.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "startup/AdjustSdk.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

void InstallAdjustSdkLua(lua_State* L) {
    lua::LuaSharedClass<AdjustSdk>(L, "AdjustSdk")
        .StaticProperty<&AdjustSdk::Instance>("Instance")
        .Property<&AdjustSdk::IsEnabled>("IsEnabled")
        .Method<&AdjustSdk::InitSDK>("InitSDK")
        .Method<&AdjustSdk::TrackEvent>("TrackEvent")
        .Method<&AdjustSdk::GetGoogleAdId>("GetGoogleAdId")
        .Method<&AdjustSdk::GetAdid>("GetAdid");
    // The service's numbers, from the one table of funnel events.
    auto& registry = lua::LuaClassRegistry::Of(L);
    lua::LuaClassMeta& events = registry.Class("AdjustEventTokenType");
    for (const FunnelEventInfo& info : kFunnelEvents) {
        if (info.adjust < 0) continue;
        lua_pushinteger(L, info.adjust);
        registry.AddValue(events, info.name);
    }
}

}  // namespace stalwyn
