// Tracking posts: which "TrackConfig.json" files switch posting on, and the records posted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "core/ids/Common.h"
#include "net/HttpTestSupport.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"

namespace stalwyn::test {
namespace {

class NetManagerTrackingTest : public HttpUtilTest {
protected:
    void WriteConfig(const std::string& text) {
        std::ofstream(engine::Application::streamingAssetsPath() + "/TrackConfig.json") << text;
    }
    std::string ValidConfig(bool enable = true) {
        return "{\"TrackUrl\":\"" + http.Url("/ok") +
               "\",\"IsEnableTrack\":" + (enable ? "true" : "false") + "}";
    }
    void Flush() { Settle(20); }
};

TEST_F(NetManagerTrackingTest, StepPostsOneRecordWithItsMembersInOrder) {
    WriteConfig(ValidConfig());
    NetManager::Tracking(TrackingType::Health);
    NetManager::Tracking(TrackingType::CheckInRequest);
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 2; }));
    // Posts run side by side, so they may arrive in either order.
    auto bodies = std::vector<std::string>{Requests()[0].body, Requests()[1].body};
    if (nlohmann::json::parse(bodies[0])["stepid"] != 1001) std::swap(bodies[0], bodies[1]);
    const auto first = nlohmann::ordered_json::parse(bodies[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"stepid", "time", "uniqueId", "channelId"}));
    EXPECT_EQ(first["stepid"], 1001);
    EXPECT_TRUE(first["time"].is_number_integer());
    EXPECT_EQ(first["uniqueId"], Common::GetDeviceUniqueId());
    EXPECT_EQ(first["channelId"], 0);
    EXPECT_EQ(bodies[0].find(' '), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["stepid"], 120001);
}

TEST_F(NetManagerTrackingTest, InvalidOrDisabledConfigPostsNothing) {
    struct Case {
        std::string text;
        std::string error;  // the one "NET ERROR" line, if any
    };
    const std::string url = http.Url("/ok");
    for (const auto& c : {
             Case{ValidConfig(false), ""},
             Case{"{\"TrackUrl\":\"" + url + "\",\"IsEnableTrack\":\"true\"}",
                  "track config format is invalid"},
             Case{"{\"TrackUrl\":5,\"IsEnableTrack\":true}", "track config format is invalid"},
             Case{"{\"IsEnableTrack\":true}", "track config format is invalid"},
             Case{"[1,2]", "track config format is invalid"},
             Case{"", "track config content is empty"},
         }) {
        SCOPED_TRACE(c.text);
        NetManager::state().trackConfigLoaded = false;
        NetManager::state().isEnableTrack = false;
        WriteConfig(c.text);
        NetManager::Tracking(TrackingType::Logo);
        NetManager::TrackingInGame("{}");
        if (!c.error.empty()) {
            EXPECT_TRUE(Logged("NET ERROR", c.error));
        }
    }
    NetManager::state().trackConfigLoaded = false;
    WriteConfig("{not json");
    NetManager::Tracking(TrackingType::Logo);
    bool parseFailure = false;
    for (const auto& line : logger_->Lines())
        parseFailure |= line.message.starts_with("LoadTrackConfig failed: ");
    EXPECT_TRUE(parseFailure);
    Flush();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(NetManagerTrackingTest, MissingFileIsReportedOnceAndPostingStaysOff) {
    NetManager::Tracking(TrackingType::Health);
    NetManager::Tracking(TrackingType::Logo);
    int errors = 0;
    for (const auto& line : logger_->Lines()) errors += line.tag == "NET ERROR";
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Logged(
        "NET ERROR", "track config file not found: " + engine::Application::streamingAssetsPath() +
                         "/TrackConfig.json"));
    // Written later, the file is not read again: settings load once per run.
    WriteConfig(ValidConfig());
    NetManager::Tracking(TrackingType::Health);
    Flush();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(NetManagerTrackingTest, AFifoOrAHugeFileInPlaceOfTheSettingsIsRefusedWithoutWaiting) {
    const std::string path = engine::Application::streamingAssetsPath() + "/TrackConfig.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    NetManager::Tracking(TrackingType::Health);  // returns: nothing writes to the FIFO
    EXPECT_TRUE(Logged("NET ERROR", "LoadTrackConfig failed: " + path + ": not a regular file"));
    ::unlink(path.c_str());

    NetManager::state().trackConfigLoaded = false;
    WriteConfig(ValidConfig() + std::string(size_t(1) << 20, ' '));
    NetManager::Tracking(TrackingType::Health);
    EXPECT_TRUE(Logged("NET ERROR", "LoadTrackConfig failed: " + path + ": larger than 1048576 bytes"));
    Flush();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(NetManagerTrackingTest, InGameRecordIsPostedUnchanged) {
    WriteConfig(ValidConfig());
    NetManager::TrackingInGame("{\"b\": 2, \"a\": 1}");
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 1; }));
    EXPECT_EQ(Requests()[0].body, "{\"b\": 2, \"a\": 1}");
}

TEST_F(NetManagerTrackingTest, AndroidLoadsTheFileThroughTheRoutine) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    WriteConfig(ValidConfig());
    NetManager::Init();
    ASSERT_TRUE(StepUntil([] { return NetManager::state().trackConfigLoaded; }));
    EXPECT_TRUE(NetManager::state().isEnableTrack);
    NetManager::Tracking(TrackingType::Version);
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 1; }));
}

}  // namespace
}  // namespace stalwyn::test
