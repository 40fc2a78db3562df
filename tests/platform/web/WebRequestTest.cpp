// The engine web request against a real local HTTP server and real files: outcomes, bytes, the
// blocking wait and awaiting in a routine.
#include "platform/web/WebRequest.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/web/LocalHttpServer.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::web;

namespace {

// The length is passed explicitly because the first byte is zero: built from the bare literal, the
// string would stop there and be empty. Comparing against it shows that a body is carried by size,
// not as a C string.
const std::string kBinary("\x00\x01\xfe\xff payload\r\n", 13);

/// Holds a handler until the test opens it, so a request stays in flight for as long as needed.
class Gate {
public:
    // The predicate covers both orders of events. If the gate is already open the wait returns at
    // once, and a wake-up while it is still closed goes back to sleep. Nothing closes a gate
    // again, so later callers pass straight through.
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }
    void Open() {
        {
            // The flag changes under the mutex so that a waiter cannot check it and then miss the
            // notification. The inner block releases the lock before notifying, so a woken thread
            // can take it immediately.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Serves fixed replies from a real server on its own threads, while the test body drives requests
// and frames. The "/slow" reply is held back by the gate, which lets a test look at a request that
// is certainly still in flight.
class WebRequestTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& s = http.server();
        s.Get("/data", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinary, "application/octet-stream");
        });
        s.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/data"); });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fault", "text/plain");
        });
        // This blocks a server thread, not the test's. Whoever requests "/slow" gets no reply
        // until the gate opens, in the test or at the latest in TearDown.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("late text", "text/plain");
        });
        // Unknown paths get cpp-httplib's own 404 with the body below.
        s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.status == 404) res.set_content("nothing here", "text/plain");
        });
        // Comes after the last handler is registered, because from here on server threads may look
        // the handlers up.
        http.Start();
    }
    // The gate has to open before the server stops. Stop() joins the server's thread, and a
    // handler still parked in "/slow" would keep that join from returning; a test that never opens
    // the gate itself relies on this.
    void TearDown() override {
        gate.Open();
        http.Stop();
        EngineTest::TearDown();
    }

    std::string WriteFile(const std::string& name, const std::string& content) {
        const auto path = dataRoot_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the content is on disk before the path is returned. Binary mode keeps the bytes as
        // given.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Declared before the server so that it is destroyed after it: handlers running on server
    // threads use the gate.
    Gate gate;
    test::LocalHttpServer http;
};

struct HttpCase {
    const char* path;
    WebRequestResult result;
    long code;
    std::string body;
};

// The "/moved" row expects 200 and the body of "/data", so the redirect is followed and only the
// final answer is reported. The 404 and 500 rows show that a failed status still leaves its body
// readable.
TEST_F(WebRequestTest, HttpOutcomesKeepStatusAndBody) {
    const HttpCase cases[] = {
        {"/data", WebRequestResult::Success, 200, kBinary},
        {"/moved", WebRequestResult::Success, 200, kBinary},
        {"/missing", WebRequestResult::ProtocolError, 404, "nothing here"},
        {"/broken", WebRequestResult::ProtocolError, 500, "server fault"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(http.Url(c.path));
        EXPECT_EQ(request->WaitForCompletion(), c.result);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.body);
        EXPECT_EQ(request->data().size(), c.body.size());
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->error(), "");
        } else {
            // The error text must name the status, for example contain "404" for "/missing"; the
            // rest of the wording is left open.
            EXPECT_NE(request->error().find(std::to_string(c.code)), std::string::npos)
                << request->error();
        }
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    auto request = WebRequest::Get(test::LocalHttpServer::RefusedUrl("/data"));
    EXPECT_EQ(request->WaitForCompletion(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->data().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

// Host, port and path are the ones the running server answers on, so the scheme is the only
// difference from a request that succeeds.
TEST_F(WebRequestTest, UnsupportedSchemeIsRefusedNotFetched) {
    auto request = WebRequest::Get("ftp://127.0.0.1:" + std::to_string(http.port()) + "/data");
    EXPECT_EQ(request->WaitForCompletion(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->data().empty());
}

TEST_F(WebRequestTest, LocalTargetsAreReadAtSendTime) {
    const std::string plain = WriteFile("plain.txt", kBinary);
    // The returned path is not needed: the case below spells the name as "with%20space.txt", so it
    // passes only if the escape is decoded.
    WriteFile("with space.txt", "spaced");
    std::filesystem::create_directories(dataRoot_ / "folder");
    const std::string missing = (dataRoot_ / "missing.txt").string();

    struct LocalCase {
        std::string uri;
        WebRequestResult result;
        std::string body;
    };
    // A plain path and a file URL reach the same content, with the host left out or given as
    // "localhost". Another host fails even though the path exists, and so does a folder.
    const LocalCase cases[] = {
        {plain, WebRequestResult::Success, kBinary},
        {"file://" + plain, WebRequestResult::Success, kBinary},
        {"file://localhost" + plain, WebRequestResult::Success, kBinary},
        {"file://" + (dataRoot_ / "with%20space.txt").string(), WebRequestResult::Success,
         "spaced"},
        {missing, WebRequestResult::ConnectionError, ""},
        {"file://" + missing, WebRequestResult::ConnectionError, ""},
        {(dataRoot_ / "folder").string(), WebRequestResult::ConnectionError, ""},
        {"file://otherhost" + plain, WebRequestResult::ConnectionError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        auto request = WebRequest::Get(c.uri);
        auto operation = request->SendWebRequest();
        // Checked with no wait in between, so a local read has to be finished when the send
        // returns. It is an assertion because the lines after it read the outcome.
        ASSERT_TRUE(operation->isDone());
        EXPECT_EQ(operation->webRequest(), request);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->text(), c.body);
        // Ties the two together in both directions: success leaves no error text, and a failure
        // must give one.
        EXPECT_EQ(request->error().empty(), c.result == WebRequestResult::Success);
    }
}

// No bytes alone does not mean failure; a missing file has none either, and only the result tells
// them apart.
TEST_F(WebRequestTest, EmptyLocalFileIsASuccessWithNoBytes) {
    auto request = WebRequest::Get(WriteFile("empty.txt", ""));
    EXPECT_EQ(request->WaitForCompletion(), WebRequestResult::Success);
    EXPECT_TRUE(request->data().empty());
}

class Host : public engine::Component {};

// The request is taken by value, so the routine holds its own pointer while suspended. The other
// two are references to the caller's locals, which must outlive the routine.
engine::Routine FetchText(WebRequest::Ptr request, std::string& text, bool& finished) {
    co_await request->SendWebRequest();
    text = request->text();
    finished = true;
}

TEST_F(WebRequestTest, RoutineResumesOnTheFrameAfterTheTransferEnds) {
    auto node = engine::Node::Create("host");
    auto host = node->AddComponent<Host>();
    auto request = WebRequest::Get(http.Url("/slow"));
    std::string text;
    bool finished = false;
    host->StartCoroutine(FetchText(request, text, finished));

    // Frames pass while the gate is closed, so the routine stays suspended and the request reports
    // no partial data.
    Step(3);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);
    EXPECT_TRUE(request->data().empty());

    gate.Open();
    // Blocks this thread until the transfer ends but runs no frame, which separates the request
    // being done from the routine being resumed.
    EXPECT_EQ(request->WaitForCompletion(), WebRequestResult::Success);
    EXPECT_FALSE(finished);  // only the frame loop resumes the routine
    Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(text, "late text");
}

TEST_F(WebRequestTest, OnFixedStepsTheFrameAfterTheSendWaitsForTheReply) {
    engine::BackgroundWork::Enable(true);
    auto request = WebRequest::Get(http.Url("/slow"));
    request->setTimeout(30);
    auto operation = request->SendWebRequest();
    // The reply comes in real time, a while after the frame loop got to the wait.
    std::thread server([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate.Open();
    });
    // Asks for the frame after the one that sent. The gate opens only about 200 ms later, so the
    // call has to block in real time for the reply to be there on return.
    const auto wait = engine::BackgroundWork::AwaitDue(engine::Time::frameCount() + 1);
    // The completion (and whatever its callbacks did) is in before the frame runs.
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(request->text(), "late text");
    EXPECT_TRUE(wait.error.empty() && wait.late.empty()) << wait.error << wait.late;
    // The thread uses the fixture's gate and must be joined before its object goes out of scope,
    // since destroying a joinable std::thread ends the program.
    server.join();
    // The mode is switched by a static call, so it is turned off here instead of being left on for
    // later tests.
    engine::BackgroundWork::Enable(false);
}

TEST_F(WebRequestTest, DisposeAbortsARunningTransferAndCompletesItsOperation) {
    auto request = WebRequest::Get(http.Url("/slow"));
    auto operation = request->SendWebRequest();
    EXPECT_FALSE(operation->isDone());
    // The gate is still closed, so the server cannot have answered and the completion seen next
    // comes from this call. The outcome stays readable on the disposed request.
    request->Dispose();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->data().empty());
}

TEST_F(WebRequestTest, SendingTwiceGivesTheSameOperation) {
    auto request = WebRequest::Get(http.Url("/data"));
    auto first = request->SendWebRequest();
    // A second send joins the transfer already under way, and the wait below completes that same
    // operation.
    EXPECT_EQ(request->SendWebRequest(), first);
    request->WaitForCompletion();
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(request->text(), kBinary);
}

}  // namespace
