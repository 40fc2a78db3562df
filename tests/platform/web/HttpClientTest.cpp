// The platform HTTP client against a real local server: methods, headers, ranges, redirects,
// forms, status codes, time-outs and bodies saved to files.
#include "platform/web/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <set>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/web/LocalHttpServer.h"
#include "platform/web/SilentServer.h"
#include "support/TempDir.h"

using namespace stalwyn;
using namespace stalwyn::web;

namespace {

// Builds the string from the whole range of bytes, so a zero byte in the body does not cut it
// short.
std::string Text(const WebResponse& r) {
    return std::string(r.data.begin(), r.data.end());
}

// Polls until the operation is done and returns the response by value. Callers often pass a
// temporary operation, which lives until the end of their statement; the returned copy outlasts
// it. When the guard runs out, the test is marked as failed but still goes on with the response as
// it is.
WebResponse Await(const std::shared_ptr<HttpOperation>& op) {
    // Only a guard against a broken client hanging the test; no test depends on it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(op->isDone());
    return op->response();
}

// Reads in binary mode so that line ends come back unchanged. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a local server whose handlers work on the server's threads, so the members they share with
// a test are accessed under the mutex. The client is declared last and is therefore destroyed
// first, while the server still exists.
class WebHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = http.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/digits", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("0123456789", "text/plain");  // httplib answers ranges with 206
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Get("/port", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // A new connection comes from a port of its own, so the size of this set tells how
            // many connections were used.
            ports.insert(req.remote_port);
            res.set_content("ok", "text/plain");
        });
        // Answers once `gathered` requests are waiting at once, or after ten seconds.
        s.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            ++waiting;
            together.notify_all();
            // The wait gives up the mutex while it blocks, which lets the other requests in to be
            // counted. The count never goes down, so a request that wakes late still sees the goal
            // reached. With `gathered` left at 0 the condition holds at once.
            const bool met = together.wait_for(lock, std::chrono::seconds(10),
                                               [this] { return waiting >= gathered; });
            res.set_content(met ? "met" : "alone", "text/plain");
        });
        // The server closes a kept connection after this many requests; the limit is set high so
        // that it does not end the reuse the test looks for.
        s.set_keep_alive_max_count(1000);
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Keeps the whole request, so that a test can look at the headers and form parts as
            // the server parsed them.
            last = req;
            res.set_content(req.body, "application/octet-stream");
        });
        // The routes are all in place before the server takes its first request.
        http.Start();
    }

    test::LocalHttpServer http;
    std::mutex mutex;
    httplib::Request last;
    std::set<int> ports;
    std::condition_variable together;
    int waiting = 0;
    int gathered = 0;
    HttpClient client;
};

TEST_F(WebHttpClientTest, GetFollowsRedirectsAndReportsTheFinalStatus) {
    const auto& direct = Await(client.Get(http.Url("/hello")));
    EXPECT_EQ(direct.result, WebRequestResult::Success);
    EXPECT_EQ(direct.responseCode, 200);
    EXPECT_EQ(Text(direct), "hello");

    const auto& moved = Await(client.Get(http.Url("/moved")));
    EXPECT_EQ(moved.responseCode, 200);
    EXPECT_EQ(Text(moved), "hello");

    HttpRequest noFollow;
    noFollow.url = http.Url("/moved");
    noFollow.followRedirects = false;
    // With redirects off, the answer to the first request comes back itself, with its 302.
    EXPECT_EQ(Await(client.Send(noFollow)).responseCode, 302);
}

TEST_F(WebHttpClientTest, ByteRangesAskForPartOfTheBody) {
    struct Case {
        ByteRange range;
        std::string body;
    };
    // Both ends of a range are inclusive, so 2 to 4 is three bytes; an end of -1 means up to the
    // end of the body.
    for (const auto& c : {Case{{2, 4}, "234"}, Case{{7, -1}, "789"}}) {
        HttpRequest request;
        request.url = http.Url("/digits");
        request.range = c.range;
        const auto& r = Await(client.Send(request));
        // 206 shows that the server got the range; a 200 would mean that the whole body was sent.
        EXPECT_EQ(r.responseCode, 206);
        EXPECT_EQ(Text(r), c.body);
    }
}

TEST_F(WebHttpClientTest, PostSendsBodyContentTypeAndHeaders) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = http.Url("/echo");
    request.body = {'{', '}'};
    request.contentType = "application/json; charset=utf-8";
    request.headers = {{"Authorization", "secret-token"}};
    const auto& r = Await(client.Send(request));
    EXPECT_EQ(Text(r), "{}");
    // `last` was written on a server thread, so it is read under the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(last.get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(last.get_header_value("Authorization"), "secret-token");
}

TEST_F(WebHttpClientTest, MultipartFormKeepsNamesFileNamesAndContentTypes) {
    HttpForm form;
    form.AddField("roleId", "42");
    // A zero byte and a line break inside the content check that file parts are carried as raw
    // bytes.
    form.AddFile("file", {'\0', 'a', '\r', '\n'}, "image.jpg");
    form.AddFile("log", {'x'}, "log.txt", "application/octet-stream");
    Await(client.PostForm(http.Url("/echo"), form));
    std::lock_guard lock(mutex);
    ASSERT_TRUE(last.has_file("roleId") && last.has_file("file") && last.has_file("log"));
    EXPECT_EQ(last.get_file_value("roleId").content, "42");
    // A plain field is sent with this type although the caller named none.
    EXPECT_EQ(last.get_file_value("roleId").content_type, "text/plain; charset=utf-8");
    EXPECT_EQ(last.get_file_value("file").filename, "image.jpg");
    // The length is given because the literal starts with a zero byte and would otherwise make an
    // empty string.
    EXPECT_EQ(last.get_file_value("file").content, std::string("\0a\r\n", 4));
    // A file added without a type gets no type made up for it.
    EXPECT_EQ(last.get_file_value("file").content_type, "");
    EXPECT_EQ(last.get_file_value("log").content_type, "application/octet-stream");
}

TEST(HttpFormTest, PartsGoOutInOrderWithQuotesAndLineBreaksEscaped) {
    HttpForm form;
    form.AddField("a\"b", "1");
    form.AddFile("file", {'x'}, "evil\r\nname.txt");
    form.AddField("last", "2");
    const auto encoded = form.Encode();
    const std::string body(encoded.body.begin(), encoded.body.end());
    // The boundary is taken from the content type, as a server would do it, and then looked for in
    // the body.
    const auto boundary = encoded.contentType.substr(encoded.contentType.find('=') + 1);
    EXPECT_EQ(body.find("--" + boundary + "\r\n"), 0u);
    // The quote in the name is sent as %22, since a raw one would end the quoted name early.
    // Comparing positions checks the order of the parts.
    EXPECT_LT(body.find("name=\"a%22b\""), body.find("name=\"file\""));
    EXPECT_LT(body.find("name=\"file\""), body.find("name=\"last\""));
    // A raw line break in the file name would end the header line and let the rest pass as a
    // header of its own.
    EXPECT_NE(body.find("filename=\"evil%0D%0Aname.txt\""), std::string::npos);
    // The two dashes after the boundary mark the end of the form.
    EXPECT_TRUE(body.ends_with("--" + boundary + "--\r\n"));
}

TEST_F(WebHttpClientTest, ErrorStatusKeepsItsBodyAndTransportFailuresHaveNone) {
    const auto& missing = Await(client.Get(http.Url("/missing")));
    // A 404 is a complete answer, so its status and body stay readable although the result is an
    // error.
    EXPECT_EQ(missing.result, WebRequestResult::ProtocolError);
    EXPECT_EQ(missing.responseCode, 404);
    EXPECT_EQ(Text(missing), "no such thing");

    // No connection comes about here, so there is an error text but no body.
    const auto& refused = Await(client.Get(test::LocalHttpServer::RefusedUrl()));
    EXPECT_EQ(refused.result, WebRequestResult::ConnectionError);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(refused.data.empty());
}

TEST_F(WebHttpClientTest, ServerThatNeverAnswersEndsInTheConfiguredTimeOut) {
    test::SilentServer silent;
    // Set before the request is sent, and far below the 20 seconds of Await, so it is the client's
    // own limit that ends the wait.
    client.setTimeoutMs(200);
    const auto& r = Await(client.Get(silent.Url()));
    EXPECT_EQ(r.result, WebRequestResult::ConnectionError);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(WebHttpClientTest, SavedBodyReplacesTheFileOnlyOnSuccess) {
    test::TempDir dir;
    const auto target = dir.path() / "saved.txt";
    // The stream is a temporary that closes at the end of this statement, so the old text is on
    // disk before the transfer starts.
    std::ofstream(target) << "old copy";

    HttpRequest failing;
    failing.url = http.Url("/missing");
    failing.saveTo = target.string();
    EXPECT_EQ(Await(client.Send(failing)).result, WebRequestResult::ProtocolError);
    // The 404 has a body too, but it must not take the place of the file.
    EXPECT_EQ(ReadFile(target), "old copy");

    // The copy keeps saveTo, so both requests aim at the same file.
    HttpRequest good = failing;
    good.url = http.Url("/hello");
    EXPECT_EQ(Await(client.Send(good)).result, WebRequestResult::Success);
    EXPECT_EQ(ReadFile(target), "hello");
    // No temporary file is left behind either way.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(WebHttpClientTest, DroppingAnOperationCancelsItsTransfer) {
    test::SilentServer silent;
    auto op = client.Get(silent.Url());
    // The operation stays held after the cancel so that its result can still be read. The silent
    // server would never end the transfer by itself.
    op->Cancel();
    EXPECT_EQ(Await(op).result, WebRequestResult::ConnectionError);
    EXPECT_EQ(op->response().error, "Request aborted");
}

TEST_F(WebHttpClientTest, RequestsOneAfterAnotherReuseOneConnection) {
    for (int i = 0; i < 20; ++i) {
        // Each request is finished before the next one starts, so its connection is free to be
        // used again.
        const auto response = Await(client.Get(http.Url("/port")));
        ASSERT_EQ(response.result, WebRequestResult::Success) << response.error;
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(ports.size(), 1u) << "every request opened a connection of its own";
}

TEST_F(WebHttpClientTest, RequestsSentTogetherRunTogether) {
    constexpr int kRequests = 6;
    // Set before the first request goes out, because the handler compares against it.
    gathered = kRequests;
    std::vector<std::shared_ptr<HttpOperation>> ops;
    // They are all sent before any is awaited. Run one by one, the first would wait its ten
    // seconds for the others and answer "alone".
    for (int i = 0; i < kRequests; ++i) ops.push_back(client.Get(http.Url("/together")));
    for (const auto& op : ops) {
        const auto response = Await(op);
        EXPECT_EQ(Text(response), "met") << "the requests ran one after another";
    }
}

TEST_F(WebHttpClientTest, AnOperationDroppedFromAnotherOnesCompletionNeverCallsBack) {
    test::SilentServer silent;
    auto pending = client.Get(silent.Url());
    // Atomic because the callbacks run on the client's worker while the test reads the flags on
    // its own thread.
    std::atomic<bool> calledBack{false};
    pending->OnCompleted([&calledBack] { calledBack = true; });
    auto first = client.Get(http.Url("/hello"));
    std::atomic<bool> dropped{false};
    // Runs on the client's worker, which is also the one running `pending`.
    first->OnCompleted([&] {
        // Gives up the test's hold on `pending` in the middle of the worker's completion handling.
        // The flag is set afterwards, so seeing it means that the drop has returned.
        pending.reset();
        dropped = true;
    });
    EXPECT_EQ(Await(first).result, WebRequestResult::Success);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The end of `first` does not tell that its callback has run, so the flag is waited for
    // separately.
    while (!dropped && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(dropped);
    // The client still works, and its next request comes back.
    EXPECT_EQ(Text(Await(client.Get(http.Url("/hello")))), "hello");
    // Checked after one more full request, which gives a late callback time to show itself.
    EXPECT_FALSE(calledBack);
}

}  // namespace
