#include "startup/CheckInConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

constexpr const char* kGoodReply = R"({"code":0,"msg":"","data":{
  "isShowLog":1,"isShowGM":0,"isPopOutLog":1,"serverListURL":"https://s/list",
  "isShowAPM":1,"sysNoticeURL":"https://s/notice","resVersion":"v42","resMode":2,
  "clientResServerURL":"https://cdn","subChannelId":4,"gatewayUrl":"10.0.0.9",
  "isEnableTrack":1}})";

/// The form decoding a service applies to the request text.
std::string FormDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class CheckInConfigTest : public EngineTest {
protected:
    // The fields are the process's; every test leaves them as it found them.
    void TearDown() override {
        CheckInConfig::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(CheckInConfigTest, AGoodReplyFillsEveryFieldUnderItsOwnKey) {
    CheckInConfig::LoadFromJson(kGoodReply);
    EXPECT_EQ(CheckInConfig::values().IsShowLog, 1);
    EXPECT_EQ(CheckInConfig::values().IsShowGM, 0);
    EXPECT_EQ(CheckInConfig::values().IsPopOutLog, 1);
    EXPECT_EQ(CheckInConfig::values().ServerListURL, "https://s/list");
    EXPECT_EQ(CheckInConfig::values().IsLocalServerList, 1);
    EXPECT_EQ(CheckInConfig::values().NoticeURL, "https://s/notice");
    EXPECT_EQ(CheckInConfig::values().ResVersion, "v42");
    EXPECT_EQ(CheckInConfig::values().ResMode, 2);
    EXPECT_EQ(CheckInConfig::values().IsShowGuide, 1) << "absent means shown";
    EXPECT_EQ(CheckInConfig::values().CdnURL, "https://cdn");
    EXPECT_EQ(CheckInConfig::values().ChannelId, ChannelId::ZadEzaAndroid);
    EXPECT_EQ(NetManager::state().trackChannelId, 4) << "tracking records carry the check-in channel";
    EXPECT_EQ(CheckInConfig::values().HistoryRoleIPAddress, "10.0.0.9");
    EXPECT_EQ(CheckInConfig::values().IsEnableTrack, 1);
}

TEST_F(CheckInConfigTest, GuideFlagsTextsAndChannelsAsTheyCome) {
    auto reply = nlohmann::json::parse(kGoodReply);
    reply["data"]["isShowGuide"] = 0;
    reply["data"].erase("serverListURL");
    reply["data"]["subChannelId"] = 17;
    reply["data"]["resMode"] = "3";
    CheckInConfig::LoadFromJson(reply.dump());
    EXPECT_EQ(CheckInConfig::values().IsShowGuide, 0);
    EXPECT_EQ(CheckInConfig::values().ServerListURL, std::nullopt);
    EXPECT_EQ(static_cast<int32_t>(CheckInConfig::values().ChannelId), 17);
    EXPECT_EQ(CheckInConfig::values().ResMode, 3);
}

TEST_F(CheckInConfigTest, TheReplysCodeIsLeftToTheCheckIn) {
    // Whoever calls this has read "code" already; the data of any reply it hands over is taken.
    auto reply = nlohmann::json::parse(kGoodReply);
    reply["code"] = 7;
    reply["data"]["resMode"] = 2;
    CheckInConfig::LoadFromJson(reply.dump());
    EXPECT_EQ(CheckInConfig::values().ResMode, 2);
}

TEST_F(CheckInConfigTest, RejectedRepliesChangeNoField) {
    auto withData = [](const char* key, nlohmann::json value) {
        auto reply = nlohmann::json::parse(kGoodReply);
        reply["data"][key] = std::move(value);
        return reply.dump();
    };
    auto without = [](const char* key) {
        auto reply = nlohmann::json::parse(kGoodReply);
        reply["data"].erase(key);
        return reply.dump();
    };
    const std::string cases[] = {
        "not json",
        "[1,2]",
        R"({"code":0})",
        R"({"code":0,"data":"x"})",
        withData("resMode", "fast"),
        withData("isShowGM", 1.5),
        withData("isShowLog", 4294967296LL),
        withData("isEnableTrack", nullptr),
        without("resMode"),
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply);
        CheckInConfig::LoadFromJson(kGoodReply);
        CheckInConfig::values().IsShowGuide = 9;
        CheckInConfig::LoadFromJson(reply);
        EXPECT_EQ(CheckInConfig::values().IsShowLog, 1);
        EXPECT_EQ(CheckInConfig::values().IsShowGuide, 9);
        EXPECT_EQ(CheckInConfig::values().ResMode, 2);
        EXPECT_EQ(CheckInConfig::values().CdnURL, "https://cdn");
    }
}

TEST_F(CheckInConfigTest, TheRequestUrlCarriesTheDeviceInTheServicesOrder) {
    engine::Application::SetVersion("1.2.3");
    engine::SystemInfo::Set([](engine::SystemInfoValues& v) {
        v.deviceModel = "Phone & Co/Model 9";
        v.deviceType = engine::DeviceType::Handheld;
        v.operatingSystem = "Android OS 13";
        v.deviceUniqueIdentifier = "abc";
        v.systemMemorySize = 7680;
        v.graphicsMemorySize = 2048;
    });
    struct Case {
        std::string raw, channel, distribute;
    };
    const Case cases[] = {
        {"12", "12", "0"}, {"12_7", "12", "7"}, {"12_7_9", "12", "7"}, {"_7", "", "7"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.raw);
        CheckInConfig::values().CheckInBaseUrl = "https://checkin/api?";
        CheckInConfig::values().RawChannelId = test.raw;
        const std::string url = CheckInConfig::BuildCheckInRequestUrl();
        const std::string prefix = "https://checkin/api?request=";
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        const std::string escaped = url.substr(prefix.size());
        EXPECT_EQ(escaped.find_first_of(" {}\"&/"), std::string::npos) << escaped;
        const auto request = nlohmann::ordered_json::parse(FormDecode(escaped));
        const nlohmann::ordered_json expected = {{"version", "1.2.3"},
                                                 {"channelId", test.channel},
                                                 {"deviceModel", "Phone & Co/Model 9"},
                                                 {"deviceType", "Handheld"},
                                                 {"deviceOperatingSystem", "Android OS 13"},
                                                 {"deviceUniqueIdentifier", "abc"},
                                                 {"deviceSystemMemorySize", "7680"},
                                                 {"deviceGraphicsMemorySize", "2048"},
                                                 {"distributeId", test.distribute},
                                                 {"sdkChannelId", "sdk_sub_01"}};
        EXPECT_EQ(request.dump(), expected.dump());
    }
}

TEST_F(CheckInConfigTest, NoUrlWithoutABaseOrAChannel) {
    const std::optional<std::string> values[] = {std::nullopt, ""};
    for (const auto& missing : values) {
        CheckInConfig::values().CheckInBaseUrl = missing;
        CheckInConfig::values().RawChannelId = "12";
        EXPECT_EQ(CheckInConfig::BuildCheckInRequestUrl(), "");
        CheckInConfig::values().CheckInBaseUrl = "https://checkin?";
        CheckInConfig::values().RawChannelId = missing;
        EXPECT_EQ(CheckInConfig::BuildCheckInRequestUrl(), "");
    }
}

}  // namespace
}  // namespace stalwyn::test
