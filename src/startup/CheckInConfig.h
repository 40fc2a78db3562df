#pragma once
// What the client learns before its content is patched: the channel of this app package and the
// values of the check-in reply. Also owns the two formats of the check-in exchange, the request
// URL and the reply. Fields keep their value until written again; none (an empty optional) is a
// text the reply did not carry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "startup/ChannelId.h"

namespace stalwyn {

class CheckInConfig {
public:
    /// The values, in one object made on first use and dropped by the client's shutdown (the
    /// start-up module's), so a later client starts from the start values.
    struct Values {
        std::optional<std::string> RawChannelId;
        std::optional<std::string> CheckInBaseUrl;
        int32_t IsShowLog = 0;
        int32_t IsShowGM = 0;
        int32_t IsPopOutLog = 0;
        std::optional<std::string> ServerListURL;
        int32_t IsLocalServerList = 0;
        std::optional<std::string> NoticeURL;
        std::optional<std::string> ResVersion;
        int32_t ResMode = 0;
        int32_t IsShowGuide = 0;
        std::optional<std::string> CdnURL;
        /// Written through SetChannelId.
        stalwyn::ChannelId ChannelId = stalwyn::ChannelId::NoSdk;
        std::optional<std::string> HistoryRoleIPAddress;
        int32_t IsEnableTrack = 0;
    };
    static Values& values();

    /// The check-in request URL; "" when CheckInBaseUrl or RawChannelId is none or empty.
    static std::string BuildCheckInRequestUrl();
    /// Takes the reply's "data" members into the fields. Its "code" is the check-in's to read
    /// before it calls this; a reply that is no JSON object, has no "data" object or holds a value
    /// that does not convert is logged and changes no field.
    static void LoadFromJson(const std::string& text);
    /// The client's shutdown: the values go (every field reads its start value again) and the
    /// tracking records name no channel.
    static void Shutdown();
    /// Sets ChannelId and the channel the tracking records carry (also for the scripts' writes).
    static void SetChannelId(stalwyn::ChannelId channelId);
};

}  // namespace stalwyn
