#pragma once
// Funnel events of the attribution service. Same names as FirebaseEventEnum, other numbers from
// FinishLevel_6_1 on: each wrapper takes its own.
#include <cstdint>

namespace stalwyn {

enum class AdjustEventTokenType : int32_t {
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
    FinishLevel_6_1 = 17,
    CdnUrlEmpty = 18,
    CdnInitPackage = 19,
    CdnInitFailed = 20,
    ServerListRequest = 21,
    ServerListSuccess = 22,
    ServerListFailed = 23,
    EnterServerSuccess = 24,
    EnterServerFailed = 25,
    ZadezaLogin = 26,
    CheckCompliance = 27,
    CheckComplianceSuccess = 28,
    NewbieBattle_dialog_1 = 29,
    NewbieBattle_dialog_2 = 30,
    NewbieBattle_guide_1 = 31,
    NewbieBattle_guide_2 = 32,
    FinishGuide_103 = 33,
    FinishGuide_109 = 34,
    FirstChapterFinish = 35,
};

}  // namespace stalwyn
