// The network manager's tracking posts: the settings from "TrackConfig.json" and the records
// posted per step.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/ids/Common.h"
#include "core/log/Log.h"
#include "core/files/StreamingAssetsLoader.h"
#include "core/ids/TimeStamp.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {

namespace {

constexpr const char* kFileName = "TrackConfig.json";
constexpr const char* kTag = "NET ERROR";
constexpr size_t kMaxFileBytes = size_t(1) << 20;

void Post(const std::string& body) {
    NetManager::HttpPostRequestAsync(HTTP::HttpClient::HTTP_TYPE_NO_CALLBACK, NetManager::state().trackUrl,
                                     body);
}

}  // namespace

void NetManager::LoadTrackConfig() {
    if (state().trackConfigLoaded || state().trackConfigLoading) return;
    if (engine::Application::isAndroid()) {
        // The file sits inside the app package there and can only be read asynchronously.
        NetWork::HttpRoutineRunner::Run(LoadTrackConfigAsync());
        return;
    }
    state().trackConfigLoading = true;
    const std::string path =
        (std::filesystem::path(engine::Application::streamingAssetsPath()) / kFileName).string();
    // Read as content: a FIFO or device in its place must not hold the start-up, and a file far
    // larger than any settings file is refused.
    std::string problem;
    if (auto text = engine::ConfinedPath::ReadRegularFile(path, &problem, kMaxFileBytes))
        ParseTrackConfig(*text);
    else if (problem == "not found")
        Log::LogError(kTag, "track config file not found: " + path);
    else
        Log::LogError(kTag, "LoadTrackConfig failed: " + path + ": " + problem);
    state().trackConfigLoaded = true;
    state().trackConfigLoading = false;
}

engine::Routine NetManager::LoadTrackConfigAsync() {
    if (state().trackConfigLoaded || state().trackConfigLoading) co_return;
    state().trackConfigLoading = true;
    co_await StreamingAssetsLoader::ReadTextFileAsync(kFileName, &NetManager::ParseTrackConfig);
    // Looked up again: the client may have shut down and started again while the file was read.
    state().trackConfigLoaded = true;
    state().trackConfigLoading = false;
}

void NetManager::ParseTrackConfig(const std::optional<std::string>& content) {
    if (!content || content->empty()) {
        Log::LogError(kTag, "track config content is empty");
        return;
    }
    try {
        const auto json = stalwyn::json::Parse(*content, "the track configuration");
        const auto url = json.is_object() ? json.find("TrackUrl") : json.end();
        const auto enable = json.is_object() ? json.find("IsEnableTrack") : json.end();
        if (url == json.end() || enable == json.end() || !url->is_string() ||
            !enable->is_boolean()) {
            Log::LogError(kTag, "track config format is invalid");
            return;
        }
        state().trackUrl = url->get<std::string>();
        state().isEnableTrack = enable->get<bool>();
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string("LoadTrackConfig failed: ") + e.what());
    }
}

void NetManager::Tracking(TrackingType stepid) {
    LoadTrackConfig();
    if (!state().isEnableTrack) return;
    nlohmann::ordered_json record;
    record["stepid"] = static_cast<int32_t>(stepid);
    record["time"] = TimeStamp::GetTimeSpanNow(-1);
    record["uniqueId"] = Common::GetDeviceUniqueId();
    record["channelId"] = state().trackChannelId;
    Post(record.dump());
}

void NetManager::TrackingInGame(const std::string& postData) {
    LoadTrackConfig();
    if (state().isEnableTrack) Post(postData);
}

}  // namespace stalwyn
