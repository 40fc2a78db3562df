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
    lua::LuaEnum<FirebaseEventEnum>(
        L, "FirebaseEventEnum",
        {{"HealthyGamingNotice", FirebaseEventEnum::HealthyGamingNotice},
         {"LogoShow", FirebaseEventEnum::LogoShow},
         {"VersionCheck", FirebaseEventEnum::VersionCheck},
         {"StartUpdate", FirebaseEventEnum::StartUpdate},
         {"FinishUpdate", FirebaseEventEnum::FinishUpdate},
         {"UpdateFailed", FirebaseEventEnum::UpdateFailed},
         {"StartLoginLoading", FirebaseEventEnum::StartLoginLoading},
         {"SelectServer", FirebaseEventEnum::SelectServer},
         {"LoadingFinish", FirebaseEventEnum::LoadingFinish},
         {"Completed_Registration", FirebaseEventEnum::Completed_Registration},
         {"FinishGuide_1_3", FirebaseEventEnum::FinishGuide_1_3},
         {"FinishGuide_2_8", FirebaseEventEnum::FinishGuide_2_8},
         {"FinishGuide_GuildOP", FirebaseEventEnum::FinishGuide_GuildOP},
         {"FinishGuide_LevelUp2", FirebaseEventEnum::FinishGuide_LevelUp2},
         {"FinishGuide_Plant", FirebaseEventEnum::FinishGuide_Plant},
         {"FinishGuide_RacingCar", FirebaseEventEnum::FinishGuide_RacingCar},
         {"FinishGuide_Advanced", FirebaseEventEnum::FinishGuide_Advanced},
         {"CreateRole", FirebaseEventEnum::CreateRole},
         {"RoleLogin", FirebaseEventEnum::RoleLogin},
         {"RoleLevelUp", FirebaseEventEnum::RoleLevelUp},
         {"RoleReachLevel_8", FirebaseEventEnum::RoleReachLevel_8},
         {"RoleReachLevel_18", FirebaseEventEnum::RoleReachLevel_18},
         {"FinishLevel_6_1", FirebaseEventEnum::FinishLevel_6_1},
         {"ReceivedUR", FirebaseEventEnum::ReceivedUR},
         {"First_Draw", FirebaseEventEnum::First_Draw},
         {"First_10Pull", FirebaseEventEnum::First_10Pull},
         {"NextDayLogin", FirebaseEventEnum::NextDayLogin},
         {"NewbieBattle_dialog_1", FirebaseEventEnum::NewbieBattle_dialog_1},
         {"NewbieBattle_dialog_2", FirebaseEventEnum::NewbieBattle_dialog_2},
         {"NewbieBattle_guide_1", FirebaseEventEnum::NewbieBattle_guide_1},
         {"NewbieBattle_guide_2", FirebaseEventEnum::NewbieBattle_guide_2},
         {"FinishGuide_103", FirebaseEventEnum::FinishGuide_103},
         {"FinishGuide_109", FirebaseEventEnum::FinishGuide_109},
         {"FirstChapterFinish", FirebaseEventEnum::FirstChapterFinish},
         {"CdnUrlEmpty", FirebaseEventEnum::CdnUrlEmpty},
         {"CdnInitPackage", FirebaseEventEnum::CdnInitPackage},
         {"CdnInitFailed", FirebaseEventEnum::CdnInitFailed},
         {"ServerListRequest", FirebaseEventEnum::ServerListRequest},
         {"ServerListSuccess", FirebaseEventEnum::ServerListSuccess},
         {"ServerListFailed", FirebaseEventEnum::ServerListFailed},
         {"EnterServerSuccess", FirebaseEventEnum::EnterServerSuccess},
         {"EnterServerFailed", FirebaseEventEnum::EnterServerFailed},
         {"ZadezaLogin", FirebaseEventEnum::ZadezaLogin},
         {"CheckCompliance", FirebaseEventEnum::CheckCompliance},
         {"CheckComplianceSuccess", FirebaseEventEnum::CheckComplianceSuccess}});
}

}  // namespace stalwyn
