// The scripts' JSON HTTP client against a local server: which outcomes reach the response
// callback, with what text, and what is logged.
#include "net/http/HttpClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/HttpTestSupport.h"
#include "net/NetManager.h"
#include "net/http/SecretMask.h"
#include "platform/web/SilentServer.h"

namespace stalwyn::test {
namespace {

using HTTP::HttpClient;

struct Reply {
    int32_t type;
    std::string text;
};

// Collects the type and text of each callback. Unlike the component's slot, this one survives
// successful replies; the tests below show which outcomes empty it, and so where Install must be
// called again.
class JsonHttpClientTest : public HttpUtilTest {
protected:
    void Install() {
        HttpClient::SetResponseCallback([this](int32_t type, const std::string& text) {
            replies.push_back({type, text});
        });
    }
    void Run(const std::shared_ptr<engine::AsyncOperation>& op) {
        ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    }
    std::vector<Reply> replies;
};

// An error status still counts as a delivered reply here: /oops yields its own body "oops", where
// HttpClientComponent would replace it with "Response failed".
TEST_F(JsonHttpClientTest, PostSendsJsonAndDeliversTheBodyWhateverTheStatus) {
    Install();
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{\"a\":1}"));
    // Run has already waited for the first request, so replies and requests are in a fixed order
    // and can be checked by index.
    Run(NetManager::HttpPostRequestAsync(6, http.Url("/oops"), "{}"));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].type, 5);
    EXPECT_EQ(replies[0].text, "{\"code\":0}");
    EXPECT_EQ(replies[1].type, 6);
    EXPECT_EQ(replies[1].text, "oops");
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "{\"a\":1}");
    EXPECT_EQ(requests[0].get_header_value("Content-Type"), "application/json; charset=utf-8");
}

// Type 0 silences a success but not a failure. The first post adds nothing to replies, and the
// refused one then adds a single entry with type 0.
TEST_F(JsonHttpClientTest, TypeZeroNeverCallsBackButItsFailureDoesAndEmptiesTheSlot) {
    Install();
    Run(NetManager::HttpPostRequestAsync(0, http.Url("/ok"), "{}"));
    EXPECT_TRUE(replies.empty());
    Run(NetManager::HttpPostRequestAsync(0, LocalHttpServer::RefusedUrl(), "{}"));
    EXPECT_TRUE(Logged("HttpClient", "http request Exception"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].type, 0);
    EXPECT_EQ(replies[0].text, "Connection failed");
    EXPECT_FALSE(HttpClient::responeCallback);
}

TEST_F(JsonHttpClientTest, PostFailureCallsBackOnceWithConnectionFailedAndEmptiesTheSlot) {
    test::SilentServer silent;
    // The short timeout keeps the silent server's case brief. The three URLs fail in different
    // ways: a refused port, a server that gives no reply, and text that is no URL.
    HttpClient::setTimeoutMs(200);
    for (const auto& url : {LocalHttpServer::RefusedUrl(), silent.Url(), std::string("nonsense")}) {
        SCOPED_TRACE(url);
        replies.clear();
        // Needed on each pass, because the failure of the pass before emptied the slot.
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
    // Installed once, before the loop: a failed GET leaves the callback in place, which the last
    // check of each pass confirms. A failed POST would have emptied it.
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
    // A GET treats an error status as a failure and delivers the status line after "Error: ",
    // whereas a POST delivers the body. A success without a body gives an empty text, so the
    // callback still runs.
    Run(NetManager::HttpGetRequestAsync(3, http.Url("/missing"), "ignored"));
    Run(NetManager::HttpGetRequestAsync(4, http.Url("/empty"), ""));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].text, "Error: HTTP/1.1 404 Not Found");
    EXPECT_EQ(replies[1].type, 4);
    EXPECT_EQ(replies[1].text, "");
}

// An exception from the callback does not escape the client. It is logged with the request's URL,
// post data and result, and the callback stays installed, unlike after a failed POST.
TEST_F(JsonHttpClientTest, ThrowingCallbackIsLoggedInFiveLinesAndKept) {
    HttpClient::SetResponseCallback(
        [](int32_t, const std::string&) { throw std::runtime_error("script error"); });
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok"), "{\"password\":\"hunter2\"}"));
    // The last five error lines (a transfer of an earlier test may still end and log before).
    std::vector<std::string> lines;
    for (const auto& line : logger_->Lines())
        if (line.level == "Erro") lines.push_back(line.tag + ": " + line.message);
    // The size check must be fatal: with fewer than five lines, end() - 5 in the next statement
    // would point before the start of the vector.
    ASSERT_GE(lines.size(), 5u);
    lines.erase(lines.begin(), lines.end() - 5);
    EXPECT_EQ(lines, (std::vector<std::string>{"HttpClientUrl: " + http.Url("/ok"),
                                               R"(HttpClientPostData: {"password":"***"})",
                                               R"(HttpClientResult: {"code":0})",
                                               "HttpClientException: script error",
                                               "HttpClient: response callback call failed"}));
    EXPECT_TRUE(Logged("HttpClient", "response callback call failed"));
    EXPECT_TRUE(Logged("HttpClientException", "script error"));
    EXPECT_TRUE(HttpClient::responeCallback);
}

TEST_F(JsonHttpClientTest, LogLinesCarryPostDataAndRepliesWithTheSecretsMasked) {
    HttpClient::SetResponseCallback(
        [](int32_t, const std::string&) { throw std::runtime_error("x"); });
    // The secrets sit in three places: a query parameter, a top-level field and a field of a
    // nested object. The throwing callback is what makes the client write the URL, post data and
    // result lines.
    Run(NetManager::HttpPostRequestAsync(5, http.Url("/ok?access_token=qq7"),
                                         R"({"roleId":12,"token":"hunter2","auth":{"password":"pw9"}})"));
    // Looks through the log lines of all levels, so a secret leaking outside the error lines also
    // fails the test.
    for (const auto& line : logger_->Lines()) {
        for (const char* secret : {"hunter2", "pw9", "qq7"})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
    // The fields went out as roleId, token, auth and are logged as auth, roleId, token: the masked
    // text is written anew from the parsed JSON, so a comparison must use the sorted order.
    EXPECT_TRUE(Logged("HttpClientPostData", R"({"auth":{"password":"***"},"roleId":12,"token":"***"})"));
    EXPECT_TRUE(Logged("HttpClientResult", "{\"code\":0}"));
    EXPECT_TRUE(Logged("HttpClientUrl", http.Url("/ok?access_token=***")));
}

// Key names match whatever their case ("Password") and at any array position. A masked number
// becomes a string, so 5 turns into "***". Form text is masked between the = and the next &, and
// text with no secret field comes back unchanged.
TEST(SecretMaskTest, MasksTheValuesOfSecretFieldsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":1})", R"({"a":1})"},
        {R"({"Password":"x","name":"n"})", R"({"Password":"***","name":"n"})"},
        {R"([{"api_key":"k"},{"sessionKey":5}])", R"([{"api_key":"***"},{"sessionKey":"***"}])"},
        {R"({"Authorization":"Bearer t","list":[1,2]})", R"({"Authorization":"***","list":[1,2]})"},
        {"user=a&password=b&x=1", "user=a&password=***&x=1"},
        {"plain text", "plain text"},
        {"", ""},
        {"42", "42"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NetWork::MaskSecrets(in), out) << in;
    // Deeply nested replies are not taken apart.
    EXPECT_EQ(NetWork::MaskSecrets(std::string(100, '[') + std::string(100, ']')),
              "(JSON nested too deeply to log)");
}

}  // namespace
}  // namespace stalwyn::test
