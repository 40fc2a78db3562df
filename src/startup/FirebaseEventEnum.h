/*
 * Numbers the app-analytics events from 0 to 44 without gaps, each value equal to the firebase
 * column of kFunnelEvents.
 */
#pragma once
// Funnel events of the app-analytics service. Same names as AdjustEventTokenType, other numbers
// from FinishLevel_6_1 on: each wrapper takes its own.
#include <cstdint>

namespace stalwyn {

// ToFirebase and the script enumeration take their numbers from kFunnelEvents, so a change here
// has to be matched there.
enum class FirebaseEventEnum : int32_t {
    HealthyGamingNotice = 0,
    LogoShow = 1,
    VersionCheck = 2,
    StartUpdate = 3,
    FinishUpdate = 4,
    UpdateFailed = 5,
    StartLoginLoading = 6,
    SelectServer = 7,
    LoadingFinish = 8,
    Completed_Registration = 9,
    FinishGuide_1_3 = 10,
    FinishGuide_2_8 = 11,
    FinishGuide_GuildOP = 12,
    FinishGuide_LevelUp2 = 13,
    FinishGuide_Plant = 14,
    FinishGuide_RacingCar = 15,
    FinishGuide_Advanced = 16,
    // From here to RoleReachLevel_18 the attribution service has no number; kFunnelEvents marks
    // these with -1.
    CreateRole = 17,
    RoleLogin = 18,
    RoleLevelUp = 19,
    RoleReachLevel_8 = 20,
    RoleReachLevel_18 = 21,
    // This is 22 here but 17 for the attribution service, so a number must not pass from one
    // wrapper to the other.
    FinishLevel_6_1 = 22,
    ReceivedUR = 23,
    First_Draw = 24,
    First_10Pull = 25,
    NextDayLogin = 26,
    NewbieBattle_dialog_1 = 27,
    NewbieBattle_dialog_2 = 28,
    NewbieBattle_guide_1 = 29,
    NewbieBattle_guide_2 = 30,
    FinishGuide_103 = 31,
    FinishGuide_109 = 32,
    FirstChapterFinish = 33,
    CdnUrlEmpty = 34,
    CdnInitPackage = 35,
    CdnInitFailed = 36,
    ServerListRequest = 37,
    ServerListSuccess = 38,
    ServerListFailed = 39,
    EnterServerSuccess = 40,
    EnterServerFailed = 41,
    ZadezaLogin = 42,
    CheckCompliance = 43,
    CheckComplianceSuccess = 44,
};

}  // namespace stalwyn
