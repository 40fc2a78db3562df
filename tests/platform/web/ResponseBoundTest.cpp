// The bound on response bodies, against real local servers: bodies at the bound pass, one byte
// past it fails as "response larger than N bytes", a declared length past it fails before
// anything is reserved, and servers that never stop leave memory bounded. In memory and saved
// to files, through the HTTP client and the engine web request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/web/HostileHttpServer.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LocalHttpServer.h"
#include "platform/web/WebRequest.h"
#include "support/TempDir.h"

using namespace stalwyn;
using namespace stalwyn::web;

namespace {

constexpr uint64_t kBound = 1000;

WebResponse Await(const std::shared_ptr<HttpOperation>& op) {
    // Only a guard against a broken client hanging the test; no test depends on it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(op->isDone());
    return op->response();
}

class ResponseBoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = http.server();
        s.set_keep_alive_max_count(1);
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [size](size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<size_t>(size - offset, 100), 'x');
                return sink.write(piece.data(), piece.size());
            });
        });
        s.Get(R"(/error/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 500;
            res.set_content(std::string(std::stoul(req.matches[1]), 'e'), "text/plain");
        });
        // A redirect whose own body is declared past the bound: only the final answer counts.
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/sized/10");
            res.set_content(std::string(5000, 'r'), "text/plain");
        });
        http.Start();
    }

    HttpClient client;
    test::LocalHttpServer http;
    test::HostileHttpServer hostile;
    std::string Url(const std::string& path) {
        const bool misbehaves = path == "/endless" || path == "/lying" || path == "/drip";
        return misbehaves ? hostile.Url(path) : http.Url(path);
    }
    test::TempDir files;
};

const std::string kTooLarge = "response larger than 1000 bytes";

TEST_F(ResponseBoundTest, BodiesUpToTheBoundPassAndLongerOnesFail) {
    struct Case {
        const char* path;
        WebRequestResult result;
        size_t size;
    };
    const Case cases[] = {
        {"/sized/1000", WebRequestResult::Success, 1000},
        {"/chunked/1000", WebRequestResult::Success, 1000},
        {"/sized/0", WebRequestResult::Success, 0},
        {"/error/1000", WebRequestResult::ProtocolError, 1000},
        {"/redirect", WebRequestResult::Success, 10},
        {"/sized/1001", WebRequestResult::ConnectionError, 0},
        {"/chunked/1001", WebRequestResult::ConnectionError, 0},
        {"/error/1001", WebRequestResult::ConnectionError, 0},
        {"/endless", WebRequestResult::ConnectionError, 0},
        {"/lying", WebRequestResult::ConnectionError, 0},
        {"/drip", WebRequestResult::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const WebResponse response = Await(client.Get(Url(c.path), kBound));
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.data.size(), c.size);
        if (c.result == WebRequestResult::ConnectionError) {
            EXPECT_EQ(response.error, kTooLarge);
        }

        auto request = WebRequest::Get(Url(c.path));
        request->setMaxBodyBytes(kBound);
        EXPECT_EQ(request->WaitForCompletion(), c.result);
        EXPECT_EQ(request->data().size(), c.size);
        if (c.result == WebRequestResult::ConnectionError) {
            EXPECT_EQ(request->error(), kTooLarge);
        }
    }
}

// A declared length past the bound fails as soon as the headers are in: the server of "/lying"
// would otherwise send hundreds of megabytes first.
TEST_F(ResponseBoundTest, ADeclaredLengthPastTheBoundFailsBeforeTheBody) {
    const uint64_t bound = 64ull << 20;
    test::PeakMemory memory;
    const bool measured = memory.Reset();
    const WebResponse response = Await(client.Get(Url("/lying"), bound));
    EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(response.error, "response larger than 67108864 bytes");
    EXPECT_EQ(response.data.capacity(), 0u);
    if (measured) {
        EXPECT_LT(memory.GrowthBytes(), 16ull << 20);
    }
}

TEST_F(ResponseBoundTest, ABodySavedToAFileHasTheBoundToo) {
    const auto target = files.path() / "saved.txt";
    std::ofstream(target) << "earlier copy";
    for (const char* path : {"/sized/1001", "/endless", "/lying", "/drip"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.url = Url(path);
        request.saveTo = target.string();
        request.maxBodyBytes = kBound;
        const WebResponse response = Await(client.Send(request));
        EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
        EXPECT_EQ(response.error, kTooLarge);
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier copy");
    }
    HttpRequest request;
    request.url = http.Url("/sized/1000");
    request.saveTo = target.string();
    request.maxBodyBytes = kBound;
    EXPECT_EQ(Await(client.Send(request)).result, WebRequestResult::Success);
    EXPECT_EQ(std::filesystem::file_size(target), 1000u);
    // Nothing but the target is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 1);
}

// Requests that name no bound of their own still have one.
TEST_F(ResponseBoundTest, ARequestWithoutABoundOfItsOwnGetsTheDefault) {
    EXPECT_EQ(HttpRequest{}.maxBodyBytes, HttpRequest::kDefaultMaxBodyBytes);
    EXPECT_EQ(WebRequest::Get("http://127.0.0.1/")->maxBodyBytes(),
              HttpRequest::kDefaultMaxBodyBytes);
    test::PeakMemory memory;
    const bool measured = memory.Reset();
    const WebResponse response = Await(client.Get(Url("/endless")));
    EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(response.error, "response larger than 67108864 bytes");
    if (measured) {
        EXPECT_LT(memory.GrowthBytes(), 4 * HttpRequest::kDefaultMaxBodyBytes);
    }
}

}  // namespace
