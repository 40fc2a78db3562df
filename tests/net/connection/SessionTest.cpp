/*
 * Runs real sessions against a local game server and checks the events, state and log lines they
 * produce. Sessions raise callbacks on I/O threads, which append text to a mutex-guarded EventLog;
 * the test thread polls that log through WaitForEvents before it looks at results. SessionTest
 * keeps each session it makes and closes them all at the end of a test. The order of events
 * matters as much as their content, so most checks compare lists or positions.
 */
#include "net/connection/Session.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "net/GameServer.h"
#include "net/NetTestSupport.h"

namespace stalwyn::test {
namespace {

// Records the six session events as text, in the order the I/O threads raised them. The record
// is shared with the callbacks, so events that come in after the test has ended find it alive.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> events;
    NetError lastError;

    // Event and error are stored under one lock, so a reader that sees the event also finds its
    // error. Without an error the previous lastError stays, so it belongs to the latest event that
    // carried one.
    void Add(std::string event, const NetError* error = nullptr) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        if (error) lastError = *error;
    }
};

class SessionTest : public NetTest {
protected:
    void TearDown() override {
        // Sessions are closed before the base fixture is torn down. Closing one that a test has
        // already closed is fine, because a second Close has no further effect.
        for (auto& session : sessions_) session->Close("test end");
        NetTest::TearDown();
    }

    std::shared_ptr<Session> MakeSession() {
        // The callbacks capture this shared pointer by value and not the fixture, since a late
        // callback may run after the fixture is destroyed.
        auto log = log_;
        auto session =
            Session::Create([log](std::string text) { log->Add("text:" + text); },
                            [log](std::shared_ptr<const LuaBuffer> b) {
                                log->Add("proto:" + std::to_string(b->GetMessageId()) + ":" +
                                         std::string(b->GetBuffer().begin(), b->GetBuffer().end()));
                            },
                            [log](const NetError& e) { log->Add("connectFail", &e); },
                            [log](const std::optional<NetError>& e) {
                                // An absent error means the peer ended the stream in an orderly
                                // way; a reset or a malformed frame arrives with one.
                                if (e)
                                    log->Add("readClose:error", &*e);
                                else
                                    log->Add("readClose");
                            },
                            [log](const NetError& e) { log->Add("writeClose", &e); },
                            [log] { log->Add("connect"); });
        sessions_.push_back(session);
        return session;
    }

    std::vector<std::string> Events() {
        std::lock_guard lock(log_->mutex);
        return log_->events;
    }
    bool WaitForEvents(size_t n) {
        // At least n events, not exactly n, because more may come in between two polls. Events()
        // returns a copy, so the lock is not held while the test compares.
        return WaitUntil([&] { return Events().size() >= n; });
    }
    NetError LastError() {
        std::lock_guard lock(log_->mutex);
        return log_->lastError;
    }

    // A session connected to the stand-in server.
    std::shared_ptr<Session> Connected() {
        auto session = MakeSession();
        session->ConnectServer("127.0.0.1", server_.port());
        // EXPECT is used because the fatal ASSERT macros need a function returning void. The wait
        // for one event suits only the first session of a test, as the log is shared by all
        // sessions of the fixture.
        EXPECT_TRUE(server_.Accept());
        EXPECT_TRUE(WaitForEvents(1));
        EXPECT_EQ(session->curSocketState(), SocketState::Connected);
        return session;
    }

    GameServer server_;

private:
    std::shared_ptr<EventLog> log_ = std::make_shared<EventLog>();
    std::vector<std::shared_ptr<Session>> sessions_;
};

TEST_F(SessionTest, ConnectsAndWritesFramesInCallOrder) {
    auto session = Connected();
    EXPECT_TRUE(session->Connected());
    EXPECT_FALSE(session->CheckCanConnect());
    EXPECT_TRUE(Logged("socketState", "beginConnect , curSocketState: Connecting"));
    // This line is polled because the I/O thread may not have written it yet when the connect
    // event is already visible.
    EXPECT_TRUE(WaitUntil(
        [&] { return Logged("socketState", "OnConnect succeed, curSocketState: Connected"); }));

    const std::string hi = "hi";
    session->SessionSend(
        0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(hi.data()), hi.size()));
    session->SessionSend(0, {});  // nothing: no id and no bytes
    session->SessionSend(-1, {});
    session->SessionSend(7, {});
    // The 16 bytes are the text frame of 7 and the frame for id 7 of 9. A frame sent for either
    // empty call with id 0 or -1 would stand between them.
    EXPECT_EQ(server_.Read(16), (Bytes{0, 0, 0, 7, 1, 'h', 'i', 0, 0, 0, 9, 2, 0, 0, 0, 7}));

    // Many frames queued at once still leave whole and in order.
    Bytes expected;
    for (int32_t id = 1; id <= 200; ++id) {
        // Sizes vary from frame to frame, such as 37 bytes for id 1 and 34 for id 82, and each
        // payload is filled with its own id, so mixed or reordered frames change the bytes read.
        const Bytes payload(size_t(id * 37 % 3000), uint8_t(id));
        session->SessionSend(id, payload);
        const Bytes frame = ProtoFrame(id, payload);
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(server_.Read(expected.size()), expected);
}

// Frames much larger than the socket buffers, sent while the server reads nothing: the first is
// only partly taken by the system at once and the rest wait in the queue; all arrive whole and in
// call order, also a small one sent after the queue has drained.
TEST_F(SessionTest, FramesTheSocketCannotTakeAtOnceWaitInOrder) {
    auto session = Connected();
    Bytes expected;
    for (int32_t id = 1; id <= 24; ++id) {
        const Bytes payload(size_t(256 * 1024 + id), uint8_t(id * 7));
        // Reading starts only after the loop, on this same thread, with more than 6 MiB sent by
        // then. A send that waited for the peer would therefore never let the test get that far.
        session->SessionSend(id, payload);
        const Bytes frame = ProtoFrame(id, payload);
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(server_.Read(expected.size()), expected);
    session->SessionSend(99, Bytes{4, 2});
    EXPECT_EQ(server_.Read(11), ProtoFrame(99, Bytes{4, 2}));
}

TEST_F(SessionTest, RaisesFramesFromTheServerIncludingSlowPartialWrites) {
    auto session = Connected();
    server_.Write(Concat({TextFrame("one"), ProtoFrame(3, {'x'})}));
    server_.WriteSlowly(Concat({TextFrame("slow"), ProtoFrame(4, {}), TextFrame("")}), 1);
    const Bytes big(20000, 'b');
    server_.WriteSlowly(ProtoFrame(5, big), 4096);
    // Seven events: the connect, two frames from the first write, three from the second and the
    // large one. The wait is fatal because the lines below index up to events[6].
    ASSERT_TRUE(WaitForEvents(7));
    const auto events = Events();
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6),
              (std::vector<std::string>{"connect", "text:one", "proto:3:x", "text:slow",
                                        "proto:4:", "text:"}));
    EXPECT_EQ(events[6], "proto:5:" + std::string(big.begin(), big.end()));
}

TEST_F(SessionTest, EchoedFramesComeBackUnchanged) {
    auto session = Connected();
    server_.StartEcho();
    const std::string text = "{\"cmd\":1}";
    session->SessionSend(
        0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    session->SessionSend(9, Bytes{1, 2});
    ASSERT_TRUE(WaitForEvents(3));
    // The length of 10 counts eight characters of text and the two payload bytes.
    EXPECT_EQ(Events(), (std::vector<std::string>{"connect", "text:" + text,
                                                  std::string("proto:9:\x01\x02", 10)}));
}

struct EndCase {
    const char* name;
    std::function<void(GameServer&)> end;
    const char* event;
};

TEST_F(SessionTest, ServerCloseResetAndMalformedFramesCloseTheSession) {
    const std::vector<EndCase> cases = {
        {"server close", [](GameServer& s) { s.Close(); }, "readClose"},
        {"abrupt reset", [](GameServer& s) { s.Reset(); }, "readClose:error"},
        {"L = 4",
         [](GameServer& s) {
             s.Write(Bytes{0, 0, 0, 4});
         },
         "readClose:error"},
        {"L = 2",
         [](GameServer& s) {
             s.Write(Bytes{0, 0, 0, 2});
         },
         "readClose:error"},
    };
    // Each case has its own server and session but shares the event log, so positions count from
    // before: the connect, then "last", then the closing event.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameServer server;
        auto session = MakeSession();
        const size_t before = Events().size();
        session->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(WaitForEvents(before + 1));
        // This frame is sent just ahead of the ending, to require that data already received is
        // raised before the close event.
        server.Write(TextFrame("last"));
        c.end(server);
        ASSERT_TRUE(WaitForEvents(before + 3));
        const auto events = Events();
        EXPECT_EQ(events[before + 1], "text:last");
        EXPECT_EQ(events[before + 2], c.event);
        // The state is polled because it may change only after the close event has been recorded.
        EXPECT_TRUE(WaitUntil([&] { return session->curSocketState() == SocketState::Closed; }));
        EXPECT_FALSE(session->Connected());
    }
    EXPECT_TRUE(
        Logged("socketState",
               "Connect closed , curSocketState: Closed,stack: SocketClent.OnDisconnected()=> "
               "Connection was closed > DisType: Disconnect"));
}

TEST_F(SessionTest, ConnectFailures) {
    // A port nobody listens on: the connect completes without a connection.
    uint16_t closedPort;
    {
        // The server supplies a port that was just in use; leaving the block destroys it, and with
        // it the listener.
        GameServer gone;
        closedPort = gone.port();
    }
    auto refused = MakeSession();
    refused->ConnectServer("127.0.0.1", closedPort);
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(Events().back(), "connectFail");
    EXPECT_EQ(LastError().message, "Closed");
    EXPECT_FALSE(LastError().socketError);
    EXPECT_EQ(refused->curSocketState(), SocketState::Closed);

    // A name that cannot be resolved fails before ConnectServer returns.
    auto unresolved = MakeSession();
    // The top-level name "invalid" is reserved and does not resolve. The events are counted
    // without waiting, which holds the failure to being raised inside the call.
    unresolved->ConnectServer("no-such-host.invalid", 80);
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events().back(), "connectFail");
    EXPECT_TRUE(LastError().socketError);
    EXPECT_GT(LastError().socketErrorCode, 11000);
    EXPECT_EQ(unresolved->curSocketState(), SocketState::Closed);
    bool closeLogged = false;
    // Only the start of the line is compared, since the text after "exception," depends on the
    // error.
    for (const auto& line : logger_->Lines())
        if (line.message.starts_with("Connect closed , curSocketState: Closed,stack: "
                                     "socketclent.ConnectServer,exception,"))
            closeLogged = true;
    EXPECT_TRUE(closeLogged);

    auto badPort = MakeSession();
    // 70000 does not fit a 16-bit port, so the call fails at once and is reported without a socket
    // error.
    badPort->ConnectServer("127.0.0.1", 70000);
    EXPECT_EQ(Events().size(), 3u);
    EXPECT_FALSE(LastError().socketError);
}

TEST_F(SessionTest, ConnectWhileConnectedOnlyLogsAndCloseIsOnce) {
    auto session = Connected();
    session->ConnectServer("127.0.0.1", server_.port());
    EXPECT_TRUE(Logged("socketState", "ConnectServer error, curSocketState: Connected"));
    EXPECT_EQ(session->curSocketState(), SocketState::Connected);

    session->Close("test");
    EXPECT_EQ(session->curSocketState(), SocketState::Closed);
    EXPECT_TRUE(Logged("session", "session close"));
    EXPECT_TRUE(Logged("socketState", "Connect closed , curSocketState: Closed,stack: test"));
    session->Close("again");
    // The first reason stands: a repeated Close must not log a second transition.
    EXPECT_FALSE(Logged("socketState", "Connect closed , curSocketState: Closed,stack: again"));
    EXPECT_TRUE(server_.WaitForClientClose());

    // The owner's own close ends the pending read without an event, and later sends are dropped.
    const Bytes payload{1};
    session->SessionSend(3, payload);
    // The list also shows that the refused second ConnectServer raised neither a connect nor a
    // connectFail event.
    EXPECT_EQ(Events(), std::vector<std::string>{"connect"});
}

}  // namespace
}  // namespace stalwyn::test
