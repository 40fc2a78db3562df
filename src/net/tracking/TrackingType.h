/*
 * Gives each tracked step a fixed number, which NetManager::Tracking casts to int32_t and posts as
 * the record's "stepid".
 */
#pragma once
// The steps of the start-up and early game that the tracking endpoint counts. The numbers are the
// endpoint's own, gaps included.
#include <cstdint>

namespace stalwyn {

// Only the number leaves the client, not the name: renaming an entry changes nothing in the posts,
// while renumbering one makes its records count as another step. Each entry has its value written
// out, so inserting or moving a line does not shift the ones after it.
enum class TrackingType : int32_t {
    Health = 1001,
    Logo = 2001,
    Version = 3001,
    Update = 4001,
    UpdateEnd = 4002,
    UpdateFailed = 4003,
    ZadezaLogin = 5001,
    CheckCompliance = 6001,
    CheckComplianceSuccess = 6002,
    SelectServer = 7001,
    LoginLoading = 8001,
    LoginLoadingEnd = 8002,
    RoleLogin = 8003,
    PlayMainlineStory = 9001,
    PlayMainlineStoryEnd = 9002,
    EnterBattle = 9003,
    EnterNewbieBattle = 9004,
    NewbieBattle_dialog_1 = 9005,
    NewbieBattle_guide_1 = 9006,
    NewbieBattle_dialog_2 = 9007,
    NewbieBattle_guide_2 = 9008,
    EndNewbieBattle = 9009,
    LoadingEnd = 10001,
    FirstChapterFinish = 10002,
    CompleteDungeon = 10004,
    FinishGuide_103 = 10005,
    FinishGuide_109 = 10006,
    CompleteDungeon_1_1 = 10007,
    GetSecondDayLoginReward = 10008,
    FinishGuide_1_3 = 11001,
    FinishGuide_2_8 = 11002,
    FinishGuide_GuildOP = 11003,
    FinishGuide_LevelUp2 = 11004,
    FinishGuide_Plant = 11005,
    FinishGuide_RacingCar = 11006,
    FinishGuide_Advanced = 11007,
    CheckInRequest = 120001,
    CheckInResponse = 120002,
    CdnUrlEmpty = 13001,
    CdnInitPackage = 13002,
    CdnInitFailed = 13003,
    ServerListRequest = 13004,
    ServerListSuccess = 13005,
    ServerListFailed = 13006,
    EnterServerSuccess = 13007,
    EnterServerFailed = 13008,
    CheckInStartup = 14009,
};

}  // namespace stalwyn
