// Script binding of the analytics wrapper.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "startup/AnalyticsPropertiesLua.h"
#include "startup/RegisterStartupLua.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

// Scripts fetch the shared object through the static Instance property and call the methods on it,
// under the same names as in C++. SetPlatformSdk and _appKey are not bound here, so this binding
// gives scripts no way to swap the SDK or change the key.
void InstallSolarEngineSdkLua(lua_State* L) {
    lua::LuaSharedClass<SolarEngineSdk>(L, "SolarEngineSdk")
        .StaticProperty<&SolarEngineSdk::Instance>("Instance")
        .Method<&SolarEngineSdk::InitSDK>("InitSDK")
        .Method<&SolarEngineSdk::InitSuccessCallback>("InitSuccessCallback")
        .Method<&SolarEngineSdk::GetDistinctId>("GetDistinctId")
        .Method<&SolarEngineSdk::SetOaid>("SetOaid")
        .Method<&SolarEngineSdk::GetOaid>("GetOaid")
        .Method<&SolarEngineSdk::TrackCustomEvent>("TrackCustomEvent")
        .Method<&SolarEngineSdk::StartEventDuration>("StartEventDuration")
        .Method<&SolarEngineSdk::EndEventDuration>("EndEventDuration");
}

}  // namespace stalwyn
