// The network manager's tracking posts: the settings from "TrackConfig.json" and the records
// posted per step.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ids/Common.h"
#include "core/log/Log.h"
#include "core/files/StreamingAssetsLoader.h"
#include "core/ids/TimeStamp.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/NetManager.h"
#include "platform/engine/Application.h"

namespace stalwyn {

namespace {

constexpr const char* kFileName = "TrackConfig.json";
constexpr const char* kTag = "NET ERROR";

void Post(const std::string& body) {
    NetManager::HttpPostRequestAsync(HTTP::HttpClient::HTTP_TYPE_NO_CALLBACK, NetManager::trackUrl,
                                     body);
}

}  // namespace

void NetManager::LoadTrackConfig() {
    if (trackConfigLoaded || trackConfigLoading) return;
    if (engine::Application::isAndroid()) {
        // The file sits inside the app package there and can only be read asynchronously.
        NetWork::HttpRoutineRunner::Run(LoadTrackConfigAsync());
        return;
    }
    trackConfigLoading = true;
    const std::string path =
        (std::filesystem::path(engine::Application::streamingAssetsPath()) / kFileName).string();
    try {
        if (std::filesystem::exists(path)) {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open " + path);
            std::ostringstream text;
            text << in.rdbuf();
            ParseTrackConfig(text.str());
        } else {
            Log::LogError(kTag, "track config file not found: " + path);
        }
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("LoadTrackConfig failed: ") + e.what());
    }
    trackConfigLoaded = true;
    trackConfigLoading = false;
}

engine::Routine NetManager::LoadTrackConfigAsync() {
    if (trackConfigLoaded || trackConfigLoading) co_return;
    trackConfigLoading = true;
    co_await StreamingAssetsLoader::ReadTextFileAsync(kFileName, &NetManager::ParseTrackConfig);
    trackConfigLoaded = true;
    trackConfigLoading = false;
}

void NetManager::ParseTrackConfig(const std::optional<std::string>& content) {
    if (!content || content->empty()) {
        Log::LogError(kTag, "track config content is empty");
        return;
    }
    try {
        const auto json = nlohmann::json::parse(*content);
        const auto url = json.is_object() ? json.find("TrackUrl") : json.end();
        const auto enable = json.is_object() ? json.find("IsEnableTrack") : json.end();
        if (url == json.end() || enable == json.end() || !url->is_string() ||
            !enable->is_boolean()) {
            Log::LogError(kTag, "track config format is invalid");
            return;
        }
        trackUrl = url->get<std::string>();
        isEnableTrack = enable->get<bool>();
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("LoadTrackConfig failed: ") + e.what());
    }
}

void NetManager::Tracking(TrackingType stepid) {
    LoadTrackConfig();
    if (!isEnableTrack) return;
    nlohmann::ordered_json record;
    record["stepid"] = static_cast<int32_t>(stepid);
    record["time"] = TimeStamp::GetTimeSpanNow(-1);
    record["uniqueId"] = Common::GetDeviceUniqueId();
    record["channelId"] = trackChannelId;
    Post(record.dump());
}

void NetManager::TrackingInGame(const std::string& postData) {
    LoadTrackConfig();
    if (isEnableTrack) Post(postData);
}

}  // namespace stalwyn
