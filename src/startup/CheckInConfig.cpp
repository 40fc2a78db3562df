/*
 * Holds the check-in values in one object made on demand, builds the request URL from them and
 * fills them from the reply. RawChannelId and CheckInBaseUrl must be set before
 * BuildCheckInRequestUrl gives a URL. The reply's text goes to LoadFromJson, which converts each
 * member into a local before it writes the fields, and leaves those two alone. The channel also
 * lives in NetManager's state, so SetChannelId and Shutdown keep both in step.
 */
#include "startup/CheckInConfig.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {
namespace {

using nlohmann::json;

constexpr const char* kTag = "CheckInConfig";

// Empty pieces are kept, so the result holds at least one entry: "a_b" gives "a" and "b", "a_"
// gives "a" and "", and "" gives one empty text.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Form-style escaping of the UTF-8 bytes, which every URL-form decoder reverses.
std::string FormEscape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // The high four bits come first, then the low four: '{' is 0x7B and becomes %7B.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

/// A member as a 32-bit integer: integral numbers, booleans and decimal texts convert; anything
/// else (missing, null, fractions, out of range) throws.
int32_t ToInt32(const json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    const json& v = *it;
    auto bad = [key] { return std::invalid_argument(std::string("bad \"") + key + "\""); };
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Tested before is_number_integer, which is also true for unsigned values; a number above the
    // int64_t range would turn negative there and could pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(kMax)) throw bad();
        return static_cast<int32_t>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < kMin || n > kMax) throw bad();
        return static_cast<int32_t>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Rules out 1.5, infinities and values out of range before the cast, which is undefined
        // for a value int32_t cannot hold; 3.0 passes as 3.
        if (!std::isfinite(d) || d != std::trunc(d) || d < kMin || d > kMax) throw bad();
        return static_cast<int32_t>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int32_t n = 0;
        const char* first = s.data();
        // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
        if (!s.empty() && s.front() == '+') ++first;
        const auto [end, ec] = std::from_chars(first, s.data() + s.size(), n);
        // The whole text must be used up: "12" passes, while "12a", " 12" and a number past the
        // int32_t range throw.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) throw bad();
        return n;
    }
    throw bad();
}

// A missing or null member gives none; one that is not a string gives its JSON text, so the number
// 12 becomes "12".
std::optional<std::string> ToText(const json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::unique_ptr<CheckInConfig::Values>& TheValues() {
    // Held by pointer so that Shutdown can drop the object and the next values() call can make a
    // fresh one.
    static std::unique_ptr<CheckInConfig::Values> values;
    return values;
}

}  // namespace

CheckInConfig::Values& CheckInConfig::values() {
    auto& values = TheValues();
    if (!values) values = std::make_unique<Values>();
    return *values;
}

std::string CheckInConfig::BuildCheckInRequestUrl() {
    const Values& v = values();
    const auto& CheckInBaseUrl = v.CheckInBaseUrl;
    const auto& RawChannelId = v.RawChannelId;
    if (!CheckInBaseUrl || CheckInBaseUrl->empty() || !RawChannelId || RawChannelId->empty())
        return "";
    // With RawChannelId "12_7" the channelId is "12" and the distributeId "7"; with plain "12" the
    // distributeId is "0". Pieces after the second are ignored.
    const std::vector<std::string> parts = Split(*RawChannelId, '_');
    // nlohmann keeps members sorted unless told otherwise; the service expects this order.
    nlohmann::ordered_json ordered;
    ordered["version"] = engine::Application::version();
    ordered["channelId"] = parts.empty() ? "" : parts[0];
    ordered["deviceModel"] = engine::SystemInfo::deviceModel();
    ordered["deviceType"] = engine::DeviceTypeName(engine::SystemInfo::deviceType());
    ordered["deviceOperatingSystem"] = engine::SystemInfo::operatingSystem();
    ordered["deviceUniqueIdentifier"] = engine::SystemInfo::deviceUniqueIdentifier();
    ordered["deviceSystemMemorySize"] = std::to_string(engine::SystemInfo::systemMemorySize());
    ordered["deviceGraphicsMemorySize"] = std::to_string(engine::SystemInfo::graphicsMemorySize());
    ordered["distributeId"] = parts.size() >= 2 ? parts[1] : "0";
    ordered["sdkChannelId"] = "sdk_sub_01";
    // "request=" is appended with nothing in between, so CheckInBaseUrl has to bring its own "?"
    // or "&".
    return *CheckInBaseUrl + "request=" + FormEscape(ordered.dump());
}

void CheckInConfig::SetChannelId(stalwyn::ChannelId channelId) {
    values().ChannelId = channelId;
    // Every tracking record from now on names this channel; net sits below startup and cannot
    // read it here itself.
    NetManager::state().trackChannelId = static_cast<int32_t>(channelId);
}

void CheckInConfig::Shutdown() {
    TheValues().reset();
    NetManager::state().trackChannelId = static_cast<int32_t>(stalwyn::ChannelId::NoSdk);
}

void CheckInConfig::LoadFromJson(const std::string& text) {
    // Everything is converted first and stored only when the whole reply is good, so a bad reply
    // never leaves half of its values behind.
    try {
        const nlohmann::json reply = stalwyn::json::Parse(text, "the check-in reply");
        if (!reply.is_object()) throw std::invalid_argument("not a JSON object");
        const auto dataIt = reply.find("data");
        if (dataIt == reply.end() || !dataIt->is_object())
            throw std::invalid_argument("no \"data\" object");
        const nlohmann::json& data = *dataIt;

        const int32_t isShowLog = ToInt32(data, "isShowLog");
        const int32_t isShowGM = ToInt32(data, "isShowGM");
        const int32_t isPopOutLog = ToInt32(data, "isPopOutLog");
        auto serverListURL = ToText(data, "serverListURL");
        // The reply carries this value under the name "isShowAPM".
        const int32_t isLocalServerList = ToInt32(data, "isShowAPM");
        auto noticeURL = ToText(data, "sysNoticeURL");
        auto resVersion = ToText(data, "resVersion");
        const int32_t resMode = ToInt32(data, "resMode");
        // Only a missing member means 1; one that is present but null or otherwise not convertible
        // rejects the reply.
        const int32_t isShowGuide = data.contains("isShowGuide") ? ToInt32(data, "isShowGuide") : 1;
        auto cdnURL = ToText(data, "clientResServerURL");
        const int32_t channelId = ToInt32(data, "subChannelId");
        auto historyRoleIPAddress = ToText(data, "gatewayUrl");
        const int32_t isEnableTrack = ToInt32(data, "isEnableTrack");

        Values& v = values();
        v.IsShowLog = isShowLog;
        v.IsShowGM = isShowGM;
        v.IsPopOutLog = isPopOutLog;
        v.ServerListURL = std::move(serverListURL);
        v.IsLocalServerList = isLocalServerList;
        v.NoticeURL = std::move(noticeURL);
        v.ResVersion = std::move(resVersion);
        v.ResMode = resMode;
        v.IsShowGuide = isShowGuide;
        v.CdnURL = std::move(cdnURL);
        // Goes through the setter so that the tracking channel follows; values() returns the same
        // object there, so v stays valid.
        SetChannelId(static_cast<stalwyn::ChannelId>(channelId));
        v.HistoryRoleIPAddress = std::move(historyRoleIPAddress);
        v.IsEnableTrack = isEnableTrack;
    } catch (const std::exception& e) {
        // Parse and conversion failures are not passed on; the caller gets no result that tells
        // them from success.
        Log::LogError(kTag, std::string("check-in reply not loaded: ") + e.what());
    }
}

}  // namespace stalwyn
