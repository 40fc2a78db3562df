#pragma once
// What the client learns before its content is patched: the channel of this app package and the
// values of the check-in reply. Also owns the two formats of the check-in exchange, the request
// URL and the reply. Fields keep their value until written again; none (an empty optional) is a
// text the reply did not carry.
#include <cstdint>
#include <optional>
#include <string>

#include "startup/ChannelId.h"

namespace stalwyn {

class CheckInConfig {
public:
    /// The check-in request URL; "" when CheckInBaseUrl or RawChannelId is none or empty.
    static std::string BuildCheckInRequestUrl();
    /// Takes the reply's "data" members into the fields. Its "code" is the check-in's to read
    /// before it calls this; a reply that is no JSON object, has no "data" object or holds a value
    /// that does not convert is logged and changes no field.
    static void LoadFromJson(const std::string& text);
    /// The client's shutdown: every field back to its start value.
    static void Shutdown();

    static inline std::optional<std::string> RawChannelId;
    static inline std::optional<std::string> CheckInBaseUrl;
    static inline int32_t IsShowLog = 0;
    static inline int32_t IsShowGM = 0;
    static inline int32_t IsPopOutLog = 0;
    static inline std::optional<std::string> ServerListURL;
    static inline int32_t IsLocalServerList = 0;
    static inline std::optional<std::string> NoticeURL;
    static inline std::optional<std::string> ResVersion;
    static inline int32_t ResMode = 0;
    static inline int32_t IsShowGuide = 0;
    static inline std::optional<std::string> CdnURL;
    static inline stalwyn::ChannelId ChannelId = stalwyn::ChannelId::NoSdk;
    /// Sets ChannelId and the channel the tracking records carry (also for the scripts' writes).
    static void SetChannelId(stalwyn::ChannelId channelId);
    static inline std::optional<std::string> HistoryRoleIPAddress;
    static inline int32_t IsEnableTrack = 0;
};

}  // namespace stalwyn
