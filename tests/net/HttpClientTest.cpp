// The scripts' JSON HTTP client against a local server: which outcomes reach the response
// callback, with what text, and what is logged.
#include "net/HttpClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/HttpTestSupport.h"
#include "net/NetManager.h"
#include "platform/web/SilentServer.h"

namespace stalwyn::test {
namespace {

using HTTP::HttpClient;

// One entry is added per callback call, so the size of the list also tells how often the callback
// ran.
struct Reply {
    int32_t type;
    std::string text;
};

class JsonHttpClientTest : public HttpUtilTest {
protected:
    // The callback slot belongs to HttpClient and not to the fixture, so a test that expects the
    // slot to be emptied has to call this again before its next request.
    void Install() {
        HttpClient::SetResponseCallback([this](int32_t type, const std::string& text) {
            replies.push_back({type, text});
        });
    }
    // The assertion leaves only this helper: when the operation never finishes, the test is marked
    // as failed but goes on with its next line.
    void Run(const std::shared_ptr<engine::AsyncOperation>& op) {
        ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    }
    std::vector<Reply> replies;
};

TEST_F(JsonHttpClientTest, PostSendsJsonAndDeliversTheBodyWhateverTheStatus) {
    Install();
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{\"a\":1}"));
    Run(NetManager::HttpPostRequestAsync(6, http.Url("/oops"), "{}"));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].type, 5);
    EXPECT_EQ(replies[0].text, "{\"code\":0}");
    // The /oops route answers with status 500, and its body still arrives as plain text with no
    // error prefix.
    EXPECT_EQ(replies[1].type, 6);
    EXPECT_EQ(replies[1].text, "oops");
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(requests[0].get_header_value("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(JsonHttpClientTest, TypeZeroNeverCallsBackAndItsFailureKeepsTheCallback) {
    Install();
    Run(NetManager::HttpPostRequestAsync(0, http.Url("/ok"), "{}"));
    // The refused connection is logged but not reported, and unlike a failure with a non-zero type
    // it leaves the slot filled. The type 5 request below proves that by reaching the same
    // callback.
    Run(NetManager::HttpPostRequestAsync(0, LocalHttpServer::RefusedUrl(), "{}"));
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(Logged("HttpClient", "http request Exception"));
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{}"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].type, 5);
}

TEST_F(JsonHttpClientTest, PostFailureCallsBackOnceWithConnectionFailedAndEmptiesTheSlot) {
    test::SilentServer silent;
    // Limits how long the request to the silent server can take before it counts as failed.
    HttpClient::setTimeoutMs(200);
    for (const auto& url : {LocalHttpServer::RefusedUrl(), silent.Url(), std::string("nonsense")}) {
        SCOPED_TRACE(url);
        // Each round starts from an empty list and a filled slot. The failure in the round before
        // has emptied the slot, so without a new Install the second URL would give no reply at
        // all.
        replies.clear();
        Install();
        Run(NetManager::HttpPostRequestAsync(7, url, "{}"));
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].type, 7);
        EXPECT_EQ(replies[0].text, "Connection failed");
        EXPECT_FALSE(HttpClient::responeCallback);
    }
    // The slot stays empty: a later success reaches nobody.
    replies.clear();
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{}"));
    EXPECT_TRUE(replies.empty());
}

TEST_F(JsonHttpClientTest, GetTransportFailureIsDeliveredAsTheRequestError) {
    test::SilentServer silent;
    HttpClient::setTimeoutMs(1000);
    // Installing once before the loop is enough, because a failed GET keeps the callback where a
    // failed POST drops it.
    Install();
    for (const auto& url : {LocalHttpServer::RefusedUrl(), silent.Url()}) {
        SCOPED_TRACE(url);
        replies.clear();
        Run(NetManager::HttpGetRequestAsync(7, url, ""));
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(replies[0].text.starts_with("Error: ")) << replies[0].text;
        EXPECT_TRUE(HttpClient::responeCallback);
    }
}

TEST_F(JsonHttpClientTest, GetDeliversTheBodyOrTheRequestError) {
    Install();
    Run(NetManager::HttpGetRequestAsync(3, http.Url("/missing"), "ignored"));
    Run(NetManager::HttpGetRequestAsync(4, http.Url("/empty"), ""));
    ASSERT_EQ(replies.size(), 2u);
    // A 404 turns into error text built from the status line, whereas a POST hands over the body
    // of a 500 unchanged.
    EXPECT_EQ(replies[0].text, "Error: HTTP/1.1 404 Not Found");
    EXPECT_EQ(replies[1].type, 4);
    // An empty body counts as a success and is delivered as an empty string; the callback is not
    // skipped.
    EXPECT_EQ(replies[1].text, "");
}

TEST_F(JsonHttpClientTest, ThrowingCallbackIsLoggedInFiveLinesAndKept) {
    HttpClient::SetResponseCallback(
        [](int32_t, const std::string&) { throw std::runtime_error("script error"); });
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{\"password\":\"hunter2\"}"));
    std::vector<std::string> tags;
    for (const auto& line : logger_->Lines())
        if (line.level == "Erro") tags.push_back(line.tag);
    // Comparing whole lists fixes the order as well as the number of error lines, so an additional
    // error logged anywhere during the request fails the test.
    EXPECT_EQ(tags,
              (std::vector<std::string>{"HttpClientUrl", "HttpClientPostData", "HttpClientResult",
                                        "HttpClientException", "HttpClient"}));
    EXPECT_TRUE(Logged("HttpClient", "response callback call failed"));
    EXPECT_TRUE(Logged("HttpClientException", "script error"));
    EXPECT_TRUE(HttpClient::responeCallback);
}

TEST_F(JsonHttpClientTest, PostDataAndRepliesNeverReachTheLog) {
    // The throw is needed here: it brings on the error lines about the post data and the result,
    // which are the ones that could leak.
    HttpClient::SetResponseCallback(
        [](int32_t, const std::string&) { throw std::runtime_error("x"); });
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{\"token\":\"hunter2\"}"));
    for (const auto& line : logger_->Lines()) {
        EXPECT_EQ(line.message.find("hunter2"), std::string::npos) << line.message;
        // The quoted word code occurs in the reply of /ok but not in the post data, so finding it
        // would mean that the reply was logged.
        EXPECT_EQ(line.message.find("\"code\""), std::string::npos) << line.message;
    }
    // The log gives the size in place of the content: two braces, 7 characters for the quoted
    // token, a colon and 9 for the quoted hunter2 make 19.
    EXPECT_TRUE(Logged("HttpClientPostData", "(19 bytes)"));
}

}  // namespace
}  // namespace stalwyn::test
