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
    lua::LuaEnum<AdjustEventTokenType>(
        L, "AdjustEventTokenType",
        {{"HealthyGamingNotice", AdjustEventTokenType::HealthyGamingNotice},
         {"LogoShow", AdjustEventTokenType::LogoShow},
         {"VersionCheck", AdjustEventTokenType::VersionCheck},
         {"StartUpdate", AdjustEventTokenType::StartUpdate},
         {"FinishUpdate", AdjustEventTokenType::FinishUpdate},
         {"UpdateFailed", AdjustEventTokenType::UpdateFailed},
         {"StartLoginLoading", AdjustEventTokenType::StartLoginLoading},
         {"SelectServer", AdjustEventTokenType::SelectServer},
         {"LoadingFinish", AdjustEventTokenType::LoadingFinish},
         {"Completed_Registration", AdjustEventTokenType::Completed_Registration},
         {"FinishGuide_1_3", AdjustEventTokenType::FinishGuide_1_3},
         {"FinishGuide_2_8", AdjustEventTokenType::FinishGuide_2_8},
         {"FinishGuide_GuildOP", AdjustEventTokenType::FinishGuide_GuildOP},
         {"FinishGuide_LevelUp2", AdjustEventTokenType::FinishGuide_LevelUp2},
         {"FinishGuide_Plant", AdjustEventTokenType::FinishGuide_Plant},
         {"FinishGuide_RacingCar", AdjustEventTokenType::FinishGuide_RacingCar},
         {"FinishGuide_Advanced", AdjustEventTokenType::FinishGuide_Advanced},
         {"FinishLevel_6_1", AdjustEventTokenType::FinishLevel_6_1},
         {"CdnUrlEmpty", AdjustEventTokenType::CdnUrlEmpty},
         {"CdnInitPackage", AdjustEventTokenType::CdnInitPackage},
         {"CdnInitFailed", AdjustEventTokenType::CdnInitFailed},
         {"ServerListRequest", AdjustEventTokenType::ServerListRequest},
         {"ServerListSuccess", AdjustEventTokenType::ServerListSuccess},
         {"ServerListFailed", AdjustEventTokenType::ServerListFailed},
         {"EnterServerSuccess", AdjustEventTokenType::EnterServerSuccess},
         {"EnterServerFailed", AdjustEventTokenType::EnterServerFailed},
         {"ZadezaLogin", AdjustEventTokenType::ZadezaLogin},
         {"CheckCompliance", AdjustEventTokenType::CheckCompliance},
         {"CheckComplianceSuccess", AdjustEventTokenType::CheckComplianceSuccess},
         {"NewbieBattle_dialog_1", AdjustEventTokenType::NewbieBattle_dialog_1},
         {"NewbieBattle_dialog_2", AdjustEventTokenType::NewbieBattle_dialog_2},
         {"NewbieBattle_guide_1", AdjustEventTokenType::NewbieBattle_guide_1},
         {"NewbieBattle_guide_2", AdjustEventTokenType::NewbieBattle_guide_2},
         {"FinishGuide_103", AdjustEventTokenType::FinishGuide_103},
         {"FinishGuide_109", AdjustEventTokenType::FinishGuide_109},
         {"FirstChapterFinish", AdjustEventTokenType::FirstChapterFinish}});
}

}  // namespace stalwyn
