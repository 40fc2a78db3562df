// Script binding of the check-in configuration: every field readable and writable, both
// operations callable.
#include "platform/lua/LuaClass.h"
#include "startup/CheckInConfig.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

namespace {
stalwyn::ChannelId GetChannelId() { return CheckInConfig::ChannelId; }
}  // namespace

void InstallCheckInConfigLua(lua_State* L) {
    using C = CheckInConfig;
    lua::LuaClass<C>(L, "CheckInConfig")
        .Function<&C::BuildCheckInRequestUrl>("BuildCheckInRequestUrl")
        .Function<&C::LoadFromJson>("LoadFromJson")
        .Variable<&C::RawChannelId>("RawChannelId")
        .Variable<&C::CheckInBaseUrl>("CheckInBaseUrl")
        .Variable<&C::IsShowLog>("IsShowLog")
        .Variable<&C::IsShowGM>("IsShowGM")
        .Variable<&C::IsPopOutLog>("IsPopOutLog")
        .Variable<&C::ServerListURL>("ServerListURL")
        .Variable<&C::IsLocalServerList>("IsLocalServerList")
        .Variable<&C::NoticeURL>("NoticeURL")
        .Variable<&C::ResVersion>("ResVersion")
        .Variable<&C::ResMode>("ResMode")
        .Variable<&C::IsShowGuide>("IsShowGuide")
        .Variable<&C::CdnURL>("CdnURL")
        .Property<&GetChannelId, &C::SetChannelId>("ChannelId")
        .Variable<&C::HistoryRoleIPAddress>("HistoryRoleIPAddress")
        .Variable<&C::IsEnableTrack>("IsEnableTrack");
    lua::LuaEnum<stalwyn::ChannelId>(L, "ChannelId",
                                     {{"NoSdk", ChannelId::NoSdk},
                                      {"CorvaneAndroid", ChannelId::CorvaneAndroid},
                                      {"CorvaneiOS", ChannelId::CorvaneiOS},
                                      {"CorvaneEngine", ChannelId::CorvaneEngine},
                                      {"ZadEzaAndroid", ChannelId::ZadEzaAndroid}});
}

}  // namespace stalwyn
