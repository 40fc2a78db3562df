/*
 * Runs the check-in step of start-up as a chain of coroutines. OnEnter starts CheckInRoutine,
 * which loads the packaged channel configuration and, if that yields a URL, sends the request. The
 * reply is loaded into CheckInConfig, where later code finds the content, server list and notice
 * addresses. Failures go through Fail to an optional error hook that receives a retry function;
 * without a hook a failed request is repeated after a pause. _isFinish marks the end of the step.
 */
#include "startup/entry/CheckInState.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/json/CheckedJson.h"
#include "platform/web/WebRequest.h"
#include "startup/CheckInConfig.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {

namespace {

// The static lives inside the function, so it exists whenever SetRequestFactory is first called.
// While it is empty, SendRequest uses a plain GET.
CheckInState::RequestFactory& TheRequestFactory() {
    static CheckInState::RequestFactory factory;
    return factory;
}

// Whoever makes the request, the check-in's time-out and reply bound hold for it: the server
// that answers is outside the client.
std::shared_ptr<web::WebRequest> SendRequest(const std::string& url) {
    auto request = TheRequestFactory() ? TheRequestFactory()(url) : web::WebRequest::Get(url);
    request->setTimeout(CheckInState::RequestTimeoutSeconds);
    request->setMaxBodyBytes(CheckInState::ReplyMaxBytes);
    return request;
}

/// The request URL without its query: the query carries the device's identity.
std::string WithoutQuery(const std::string& url) {
    const size_t query = url.find('?');
    // "a/b.json?id=7" becomes "a/b.json?...", which still shows in the log that a query was sent.
    return query == std::string::npos ? url : url.substr(0, query) + "?...";
}

}  // namespace

void CheckInState::SetRequestFactory(RequestFactory factory) { TheRequestFactory() = std::move(factory); }

void CheckInState::OnEnter() { StartRoutine(CheckInRoutine()); }

void CheckInState::Fail(const std::string& message) {
    // Without a hook this does nothing. The retry function starts at RequestRoutine and holds a
    // bare this, so a hook that stores it must not call it after the state is destroyed.
    if (_errorCallBack) _errorCallBack(message, [this] { StartRoutine(RequestRoutine()); });
}

engine::Routine CheckInState::CheckInRoutine() {
    co_await ChannelConfigRoutine();
    // ChannelConfigRoutine hands back no result, so the URL being set is the sign that it
    // succeeded.
    if (!_checkInUrl) {
        Log::LogError(LOGTag, "Load CheckIn Config Failed");
        co_return;
    }
    co_await RequestRoutine();
}

engine::Routine CheckInState::ChannelConfigRoutine() {
    const std::string path = (std::filesystem::path(engine::Application::streamingAssetsPath()) / CfgName).string();
    Log::LogInfo(LOGTag, "channleConfig path is " + path);
    std::string text;
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        auto request = web::WebRequest::Get(path);
        request->setTimeout(5);
        co_await request->SendWebRequest();
        if (request->result() != web::WebRequestResult::Success) {
            Log::LogError(LOGTag, request->error());
            Fail(request->error());
            co_return;
        }
        text = request->text();
    } else {
        // An unreadable file leaves text empty, so the check below covers both that case and a
        // file with no content.
        if (std::optional<std::string> bytes = engine::ConfinedPath::ReadRegularFile(path)) text = std::move(*bytes);
        if (text.empty()) {
            Log::LogError(LOGTag, "no content found of path " + path);
            Fail("no content found of path " + path);
            co_return;
        }
    }
    ParseChannelConfig(text);
}

bool CheckInState::ParseChannelConfig(const std::string& text) {
    std::string url, channel;
    try {
        const auto config = stalwyn::json::Parse(text, "the channel configuration");
        if (config.is_object()) {
            if (auto it = config.find("CheckInUrl"); it != config.end() && it->is_string()) url = it->get<std::string>();
            if (auto it = config.find("ChannelId"); it != config.end()) {
                // The id may be text or an integer, so "1001" and 1001 both give "1001". Other
                // kinds, such as 1.5, leave it empty and the configuration is refused below.
                if (it->is_string())
                    channel = it->get<std::string>();
                else if (it->is_number_integer())
                    channel = std::to_string(it->get<long long>());
            }
        }
    } catch (const std::exception& e) {
        Log::LogError(LOGTag, std::string("channel configuration is not JSON: ") + e.what());
    }
    // Parse errors end up here too: the catch only logs, and the empty values cause the refusal.
    // Nothing is stored until both values are known, so a bad file does not half-update
    // CheckInConfig.
    if (url.empty() || channel.empty()) {
        Log::LogError(LOGTag, "Load CheckIn Config Failed : url = " + url + ", channelId = " + channel);
        return false;
    }
    s_channelId = channel;
    CheckInConfig::values().RawChannelId = s_channelId;
    CheckInConfig::values().CheckInBaseUrl = url;
    // The parts are joined with no separator, so the base must bring its own: "b/" and "1001" give
    // "b/1001.json".
    _checkInUrl = url + s_channelId + ".json";
    Log::LogInfo(LOGTag, "CheckInUrl = " + *_checkInUrl);
    return true;
}

engine::Routine CheckInState::RequestRoutine() {
    // The request address is built by CheckInConfig from its own state and not taken from
    // _checkInUrl, so the configuration values have to be stored before this routine runs.
    const std::string url = CheckInConfig::BuildCheckInRequestUrl();
    if (url.empty()) {
        Log::LogError(LOGTag, "build checkin request url failed");
        Fail("build checkin request url failed");
        co_return;
    }
    // The address really asked: a request factory (the host's --server) may send it elsewhere.
    auto request = SendRequest(url);
    Log::LogInfo(LOGTag, "CheckInState request url: " + WithoutQuery(request->url()));
    co_await request->SendWebRequest();
    if (request->result() != web::WebRequestResult::Success) {
        Log::LogError(LOGTag, "request exception " + request->error());
        Fail(request->error());
        // Nothing else installs a hook: the state asks again after a pause.
        if (!_errorCallBack) StartRoutine(RetryLater());
        co_return;
    }
    const std::string reply = request->text();
    // Stays -1 until a code is read, so a reply that is not JSON, is not an object or has no
    // "code" takes the error branch.
    int code = -1;
    std::string msg;
    try {
        const auto json = stalwyn::json::Parse(reply, "check-in reply");
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        const auto& codeValue = json.at("code");
        if (codeValue.is_string()) {
            // A code in a text must be the whole text: "0abc" is no success.
            const std::string& textCode = codeValue.get_ref<const std::string&>();
            const auto [end, error] = std::from_chars(textCode.data(), textCode.data() + textCode.size(), code);
            if (error != std::errc() || end != textCode.data() + textCode.size() || textCode.empty())
                throw std::invalid_argument("code: not a whole number: \"" + textCode + "\"");
        } else {
            code = stalwyn::json::As<int>(codeValue, "code");
        }
        if (auto it = json.find("msg"); it != json.end() && it->is_string()) msg = it->get<std::string>();
    } catch (const std::exception& e) {
        msg = std::string("unreadable reply (") + e.what() + ")";
    }
    if (code != 0) {
        Log::LogError(LOGTag, "Channel exception " + msg);
    } else {
        // The load must come before the three filters, because they check and rewrite the
        // addresses held in values() at that point.
        CheckInConfig::LoadFromJson(reply);
        // Content and lists come only from web addresses.
        CheckInConfig::values().CdnURL = WebUrlOnly(CheckInConfig::values().CdnURL);
        CheckInConfig::values().ServerListURL = WebUrlOnly(CheckInConfig::values().ServerListURL);
        CheckInConfig::values().NoticeURL = WebUrlOnly(CheckInConfig::values().NoticeURL);
    }
    // A reply with a nonzero code gets here as well, with its values not loaded. A missing URL or
    // a failed request returns earlier, so neither event is sent for those attempts.
    NetManager::Tracking(TrackingType::CheckInStartup);
    SolarEngineSdk::Instance()->TrackCustomEvent("checkin_startup", SolarEngineSdk::Properties{});
    // Set last, after the reply's values are in place and both events are sent, so whoever waits
    // on the flag does not see a half-loaded configuration.
    _isFinish = true;
}

engine::Routine CheckInState::RetryLater() {
    co_await engine::WaitForSecondsRealtime{RetryDelaySeconds};
    co_await RequestRoutine();
}

std::optional<std::string> CheckInState::WebUrlOnly(const std::optional<std::string>& url) {
    if (!url || url->empty()) return url;
    auto lower = *url;
    // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
    // values, which bytes above 127 become where char is signed.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // rfind with position 0 can match only at the start, so this is a prefix test; a scheme
    // further inside the text does not count.
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return url;
    Log::LogWarning(CheckInState::LOGTag, "check-in reply names a non-web address; ignored");
    return std::nullopt;
}

}  // namespace stalwyn
