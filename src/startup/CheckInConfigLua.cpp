// Script binding of the check-in configuration: every field readable and writable, both
// operations callable.
#include <type_traits>
#include <utility>

#include "platform/lua/LuaClass.h"
#include "startup/CheckInConfig.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

namespace {

using V = CheckInConfig::Values;

// A plain getter for ChannelId, whose setter is CheckInConfig::SetChannelId rather than the Set
// template below.
stalwyn::ChannelId GetChannelId() { return CheckInConfig::values().ChannelId; }

// Each field of the values object as a static property of the class.
template <auto Field>
auto Get() {
    // Field is a pointer to member fixed at compile time, so each field gets a function of its
    // own. The auto return type gives a copy, which stays good after Shutdown drops the values.
    return CheckInConfig::values().*Field;
}
// The parameter type comes from the field itself, stripped of its reference: int32_t for
// IsShowLog, an optional string for RawChannelId. A write changes just that field.
template <auto Field>
void Set(std::remove_cvref_t<decltype(std::declval<V&>().*Field)> value) {
    CheckInConfig::values().*Field = std::move(value);
}

}  // namespace

void InstallCheckInConfigLua(lua_State* L) {
    using C = CheckInConfig;
    // ChannelId is the one property not bound through Get and Set: a direct write would leave the
    // channel in the tracking records behind. A new field in Values needs its own line here before
    // scripts can reach it.
    lua::LuaClass<C>(L, "CheckInConfig")
        .Function<&C::BuildCheckInRequestUrl>("BuildCheckInRequestUrl")
        .Function<&C::LoadFromJson>("LoadFromJson")
        .Property<&Get<&V::RawChannelId>, &Set<&V::RawChannelId>>("RawChannelId")
        .Property<&Get<&V::CheckInBaseUrl>, &Set<&V::CheckInBaseUrl>>("CheckInBaseUrl")
        .Property<&Get<&V::IsShowLog>, &Set<&V::IsShowLog>>("IsShowLog")
        .Property<&Get<&V::IsShowGM>, &Set<&V::IsShowGM>>("IsShowGM")
        .Property<&Get<&V::IsPopOutLog>, &Set<&V::IsPopOutLog>>("IsPopOutLog")
        .Property<&Get<&V::ServerListURL>, &Set<&V::ServerListURL>>("ServerListURL")
        .Property<&Get<&V::IsLocalServerList>, &Set<&V::IsLocalServerList>>("IsLocalServerList")
        .Property<&Get<&V::NoticeURL>, &Set<&V::NoticeURL>>("NoticeURL")
        .Property<&Get<&V::ResVersion>, &Set<&V::ResVersion>>("ResVersion")
        .Property<&Get<&V::ResMode>, &Set<&V::ResMode>>("ResMode")
        .Property<&Get<&V::IsShowGuide>, &Set<&V::IsShowGuide>>("IsShowGuide")
        .Property<&Get<&V::CdnURL>, &Set<&V::CdnURL>>("CdnURL")
        .Property<&GetChannelId, &C::SetChannelId>("ChannelId")
        .Property<&Get<&V::HistoryRoleIPAddress>, &Set<&V::HistoryRoleIPAddress>>("HistoryRoleIPAddress")
        .Property<&Get<&V::IsEnableTrack>, &Set<&V::IsEnableTrack>>("IsEnableTrack");
    // Names the listed channels only; the ChannelId property may hold another number that a reply
    // named.
    lua::LuaEnum<stalwyn::ChannelId>(L, "ChannelId",
                                     {{"NoSdk", ChannelId::NoSdk},
                                      {"CorvaneAndroid", ChannelId::CorvaneAndroid},
                                      {"CorvaneiOS", ChannelId::CorvaneiOS},
                                      {"CorvaneEngine", ChannelId::CorvaneEngine},
                                      {"ZadEzaAndroid", ChannelId::ZadEzaAndroid}});
}

}  // namespace stalwyn
