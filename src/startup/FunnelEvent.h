#pragma once
// The funnel events of the start-up and the early game: one list of names, and for each service
// its own number (the app-analytics and the attribution service number them differently from
// FinishLevel_6_1 on, and the attribution service lacks a few). The scripts see each service's
// numbering as an enumeration of its own (FirebaseEventEnum, AdjustEventTokenType), built from
// this table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace stalwyn {

enum class FunnelEvent : int32_t {
    HealthyGamingNotice,
    LogoShow,
    VersionCheck,
    StartUpdate,
    FinishUpdate,
    UpdateFailed,
    StartLoginLoading,
    SelectServer,
    LoadingFinish,
    Completed_Registration,
    FinishGuide_1_3,
    FinishGuide_2_8,
    FinishGuide_GuildOP,
    FinishGuide_LevelUp2,
    FinishGuide_Plant,
    FinishGuide_RacingCar,
    FinishGuide_Advanced,
    CreateRole,
    RoleLogin,
    RoleLevelUp,
    RoleReachLevel_8,
    RoleReachLevel_18,
    FinishLevel_6_1,
    ReceivedUR,
    First_Draw,
    First_10Pull,
    NextDayLogin,
    NewbieBattle_dialog_1,
    NewbieBattle_dialog_2,
    NewbieBattle_guide_1,
    NewbieBattle_guide_2,
    FinishGuide_103,
    FinishGuide_109,
    FirstChapterFinish,
    CdnUrlEmpty,
    CdnInitPackage,
    CdnInitFailed,
    ServerListRequest,
    ServerListSuccess,
    ServerListFailed,
    EnterServerSuccess,
    EnterServerFailed,
    ZadezaLogin,
    CheckCompliance,
    CheckComplianceSuccess,
};

/// A number of the app-analytics service's funnel events.
enum class FirebaseEventEnum : int32_t {};
/// A number of the attribution service's funnel events.
enum class AdjustEventTokenType : int32_t {};

struct FunnelEventInfo {
    const char* name;
    FunnelEvent event;
    int32_t firebase;
    int32_t adjust;  // -1: the attribution service has no such event
};

/// In FunnelEvent order.
inline constexpr std::array<FunnelEventInfo, 45> kFunnelEvents = {{
    {"HealthyGamingNotice", FunnelEvent::HealthyGamingNotice, 0, 0},
    {"LogoShow", FunnelEvent::LogoShow, 1, 1},
    {"VersionCheck", FunnelEvent::VersionCheck, 2, 2},
    {"StartUpdate", FunnelEvent::StartUpdate, 3, 3},
    {"FinishUpdate", FunnelEvent::FinishUpdate, 4, 4},
    {"UpdateFailed", FunnelEvent::UpdateFailed, 5, 5},
    {"StartLoginLoading", FunnelEvent::StartLoginLoading, 6, 6},
    {"SelectServer", FunnelEvent::SelectServer, 7, 7},
    {"LoadingFinish", FunnelEvent::LoadingFinish, 8, 8},
    {"Completed_Registration", FunnelEvent::Completed_Registration, 9, 9},
    {"FinishGuide_1_3", FunnelEvent::FinishGuide_1_3, 10, 10},
    {"FinishGuide_2_8", FunnelEvent::FinishGuide_2_8, 11, 11},
    {"FinishGuide_GuildOP", FunnelEvent::FinishGuide_GuildOP, 12, 12},
    {"FinishGuide_LevelUp2", FunnelEvent::FinishGuide_LevelUp2, 13, 13},
    {"FinishGuide_Plant", FunnelEvent::FinishGuide_Plant, 14, 14},
    {"FinishGuide_RacingCar", FunnelEvent::FinishGuide_RacingCar, 15, 15},
    {"FinishGuide_Advanced", FunnelEvent::FinishGuide_Advanced, 16, 16},
    {"CreateRole", FunnelEvent::CreateRole, 17, -1},
    {"RoleLogin", FunnelEvent::RoleLogin, 18, -1},
    {"RoleLevelUp", FunnelEvent::RoleLevelUp, 19, -1},
    {"RoleReachLevel_8", FunnelEvent::RoleReachLevel_8, 20, -1},
    {"RoleReachLevel_18", FunnelEvent::RoleReachLevel_18, 21, -1},
    {"FinishLevel_6_1", FunnelEvent::FinishLevel_6_1, 22, 17},
    {"ReceivedUR", FunnelEvent::ReceivedUR, 23, -1},
    {"First_Draw", FunnelEvent::First_Draw, 24, -1},
    {"First_10Pull", FunnelEvent::First_10Pull, 25, -1},
    {"NextDayLogin", FunnelEvent::NextDayLogin, 26, -1},
    {"NewbieBattle_dialog_1", FunnelEvent::NewbieBattle_dialog_1, 27, 29},
    {"NewbieBattle_dialog_2", FunnelEvent::NewbieBattle_dialog_2, 28, 30},
    {"NewbieBattle_guide_1", FunnelEvent::NewbieBattle_guide_1, 29, 31},
    {"NewbieBattle_guide_2", FunnelEvent::NewbieBattle_guide_2, 30, 32},
    {"FinishGuide_103", FunnelEvent::FinishGuide_103, 31, 33},
    {"FinishGuide_109", FunnelEvent::FinishGuide_109, 32, 34},
    {"FirstChapterFinish", FunnelEvent::FirstChapterFinish, 33, 35},
    {"CdnUrlEmpty", FunnelEvent::CdnUrlEmpty, 34, 18},
    {"CdnInitPackage", FunnelEvent::CdnInitPackage, 35, 19},
    {"CdnInitFailed", FunnelEvent::CdnInitFailed, 36, 20},
    {"ServerListRequest", FunnelEvent::ServerListRequest, 37, 21},
    {"ServerListSuccess", FunnelEvent::ServerListSuccess, 38, 22},
    {"ServerListFailed", FunnelEvent::ServerListFailed, 39, 23},
    {"EnterServerSuccess", FunnelEvent::EnterServerSuccess, 40, 24},
    {"EnterServerFailed", FunnelEvent::EnterServerFailed, 41, 25},
    {"ZadezaLogin", FunnelEvent::ZadezaLogin, 42, 26},
    {"CheckCompliance", FunnelEvent::CheckCompliance, 43, 27},
    {"CheckComplianceSuccess", FunnelEvent::CheckComplianceSuccess, 44, 28},
}};

constexpr const FunnelEventInfo& InfoOf(FunnelEvent event) {
    return kFunnelEvents[static_cast<size_t>(event)];
}
constexpr FirebaseEventEnum ToFirebase(FunnelEvent event) {
    return static_cast<FirebaseEventEnum>(InfoOf(event).firebase);
}
/// None when the attribution service does not count the event.
constexpr std::optional<AdjustEventTokenType> ToAdjust(FunnelEvent event) {
    const int32_t number = InfoOf(event).adjust;
    if (number < 0) return std::nullopt;
    return static_cast<AdjustEventTokenType>(number);
}

}  // namespace stalwyn
