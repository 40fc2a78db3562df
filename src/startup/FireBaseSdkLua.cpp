// Script binding of the app-analytics wrapper and its event enumeration.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "startup/AnalyticsPropertiesLua.h"
#include "startup/FireBaseSdk.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {
namespace {

// The wrapper's start-up routine ends at its first step, so the scripts' call has nothing to wait
// for.
void InitSDK(FireBaseSdk*) {}

}  // namespace

void InstallFireBaseSdkLua(lua_State* L) {
    lua::LuaSharedClass<FireBaseSdk>(L, "FireBaseSdk")
        .StaticProperty<&FireBaseSdk::Instance>("Instance")
        .Property<&FireBaseSdk::IsEnabled>("IsEnabled")
        .Method<&InitSDK>("InitSDK")
        .Method<&FireBaseSdk::AnalyticsLogin>("AnalyticsLogin")
        .Method<&FireBaseSdk::AnalyticsPurchase>("AnalyticsPurchase")
        .Method<&FireBaseSdk::AnalyticsLevelUp>("AnalyticsLevelUp")
        .Method<&FireBaseSdk::LogCustomEvent>("LogCustomEvent");
    // The service's numbers, from the one table of funnel events.
    auto& registry = lua::LuaClassRegistry::Of(L);
    lua::LuaClassMeta& events = registry.Class("FirebaseEventEnum");
    for (const FunnelEventInfo& info : kFunnelEvents) {
        if (info.firebase < 0) continue;
        lua_pushinteger(L, info.firebase);
        registry.AddValue(events, info.name);
    }
}

}  // namespace stalwyn
