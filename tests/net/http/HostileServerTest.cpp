// Servers that never stop sending, lie about the length of what they send, or drip it: every
// HTTP utility that holds an answer in memory ends such a request on its usual failure path with
// "response larger than N bytes", and the process's memory stays within a small multiple of the
// bound of that kind of request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/paths/Config.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpFileUtil.h"
#include "net/http/HttpImageConfig.h"
#include "net/http/HttpImageUtils.h"
#include "net/HttpTestSupport.h"
#include "net/http/ResponseLimits.h"
#include "platform/engine/Texture2D.h"
#include "platform/web/HostileHttpServer.h"

namespace stalwyn::test {
namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

namespace fs = std::filesystem;
using HTTP::HttpClient;
using NetWork::HTTP::HttpFileUtil;
using NetWork::HTTP::HttpImageConfig;
using NetWork::HTTP::HttpImageUtils;

std::string TooLarge(uint64_t bound) {
    return "response larger than " + std::to_string(bound) + " bytes";
}

class HostileServerTest : public HttpUtilTest {
public:
    // How often each failure has been reported so far.
    size_t Replies(const std::string& text) const { return std::count(replies.begin(), replies.end(), text); }
    size_t LogLines(const std::string& message) {
        size_t count = 0;
        for (const auto& line : logger_->Lines()) count += line.tag == "HttpClient" && line.message == message;
        return count;
    }
    size_t ConsoleLines(const std::string& message) {
        const auto messages = ConsoleMessages();
        return std::count(messages.begin(), messages.end(), message);
    }

protected:
    void Listen() {
        HttpClient::SetResponseCallback(
            [this](int32_t, const std::string& text) { replies.push_back(text); });
    }

    std::vector<std::string> replies;
    HostileHttpServer hostile;
};

struct Kind {
    const char* name;
    uint64_t bound;
    std::function<void(const std::string& url)> start;
    // How many failures of this kind have been reported.
    std::function<size_t(HostileServerTest&)> failures;
};

TEST_F(HostileServerTest, EveryKindOfRequestFailsCleanlyWithinItsBound) {
    using NetWork::kDownloadMaxBytes;
    using NetWork::kImageMaxBytes;
    using NetWork::kJsonReplyMaxBytes;
    using NetWork::kUnreadReplyMaxBytes;
    const std::vector<Kind> kinds = {
        {"JSON GET", kJsonReplyMaxBytes,
         [](const std::string& url) { HttpClient::HttpGetRequestAsync(4, url, ""); },
         [](HostileServerTest& t) { return t.Replies("Error: " + TooLarge(kJsonReplyMaxBytes)); }},
        {"JSON POST", kJsonReplyMaxBytes,
         [](const std::string& url) { HttpClient::HttpPostRequestAsync(4, url, "{}"); },
         [](HostileServerTest& t) {
             return std::min(t.Replies("Connection failed"), t.LogLines(TooLarge(kJsonReplyMaxBytes)));
         }},
        {"tracking POST", kUnreadReplyMaxBytes,
         [](const std::string& url) {
             HttpClient::HttpPostRequestAsync(HttpClient::HTTP_TYPE_NO_CALLBACK, url, "{}");
         },
         [](HostileServerTest& t) { return t.LogLines(TooLarge(kUnreadReplyMaxBytes)); }},
        {"image", kImageMaxBytes,
         [](const std::string& url) {
             HttpImageUtils::LoadTextureFromFile(url, [](const std::shared_ptr<engine::Texture2D>&) {
                 ADD_FAILURE() << "no picture arrived";
             });
         },
         [](HostileServerTest& t) { return t.ConsoleLines("downLoadImage " + TooLarge(kImageMaxBytes)); }},
        {"download", kDownloadMaxBytes,
         [](const std::string& url) { HttpFileUtil::DownLoadFile(url, "token", "downloads/saved.bin"); },
         [](HostileServerTest& t) { return t.ConsoleLines("下载失败: " + TooLarge(kDownloadMaxBytes)); }},
    };
    for (const auto& kind : kinds) {
        for (const char* route : {"/hostile/endless", "/hostile/lying", "/hostile/drip"}) {
            SCOPED_TRACE(std::string(kind.name) + " " + route);
            Listen();
            const size_t before = kind.failures(*this);
            PeakMemory memory;
            // The thread sanitizer's shadow memory grows with every byte touched, so the process's
            // high-water mark says nothing about the bound there.
            const bool measured = !kThreadSanitizer && memory.Reset();
            kind.start(hostile.Url(route));
            ASSERT_TRUE(StepUntil([&] { return kind.failures(*this) > before; }));
            if (measured) {
                EXPECT_LT(memory.GrowthBytes(), 4 * kind.bound + (32ull << 20));
            }
            EXPECT_FALSE(HttpImageConfig::CheckHaveFile(std::string(route).substr(9)));
            EXPECT_FALSE(fs::exists(fs::path(Config::ExternalPath()) / "downloads" / "saved.bin"));
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
