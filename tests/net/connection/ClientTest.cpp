/*
 * Runs a real Client against a GameServer on the loopback address and checks which callbacks
 * NetManager::Update raises, in which order and with which recorded cause. The client receives and
 * notices a close by itself, but callbacks wait for Update, so a test can let several events
 * gather and then see how one frame orders them. The fixture's callbacks append a short string to
 * raised_, which the tests compare as a whole. The outgoing direction is checked by reading the
 * exact bytes at the server.
 */
#include "net/connection/Client.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/GameServer.h"
#include "net/NetManager.h"
#include "net/NetTestSupport.h"
#include "platform/device/Application.h"

namespace stalwyn::test {
namespace {

using TCP::Client;

// Script callbacks, as the binding layer would install them, recording what Update raises.
class ClientTest : public NetTest {
protected:
    // Installs only the protocol callback. Texts stay queued in the client until a test calls
    // InstallTextCallback, which is how the tests choose the frame in which they arrive. A message
    // with id 1 and payload p is recorded as proto:1:p.
    void SetUp() override {
        NetTest::SetUp();
        NetManager::SetLuaOnReceiveProtocolBuffCallBack(
            [this](const std::shared_ptr<Client>&, const std::shared_ptr<const LuaBuffer>& b) {
                raised_.push_back("proto:" + std::to_string(b->GetMessageId()) + ":" +
                                  std::string(b->GetBuffer().begin(), b->GetBuffer().end()));
            });
    }

    void InstallTextCallback() {
        NetManager::SetLuaOnReceiveCallBack(
            [this](const std::shared_ptr<Client>&, const std::string& text) {
                // Recorded before the throw, so a text whose callback fails still appears in
                // raised_.
                raised_.push_back("text:" + text);
                if (text == throwOn_) throw std::runtime_error("script error: " + text);
            });
    }

    // Returns once both ends are connected, but the connect entry is added only by the next
    // Update. That is why connect leads the expected lists even when the server has already
    // closed.
    std::shared_ptr<Client> Connect(GameServer& server) {
        auto client = NetManager::ConnectToServer(
            1, "127.0.0.1", server.port(),
            [this](const std::shared_ptr<Client>&) { raised_.push_back("connect"); },
            [this] { raised_.push_back("close"); }, [this] { raised_.push_back("connectFail"); });
        // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
        return client;
    }

    // Waits for the client to see the server's end without pumping, so one Update raises all.
    static bool WaitClosed(const std::shared_ptr<Client>& client) {
        return WaitUntil([&] { return client->IsClosed(); });
    }

    std::vector<std::string> raised_;
    // A text that no test sends, so the callback throws only after a test has set this.
    std::string throwOn_ = "\x01never";
    GameServer server_;
};

TEST_F(ClientTest, ServerCloseRaisesCloseThenConnectFailAndQueuedTextsFirst) {
    auto client = Connect(server_);
    // Everything is written before the close, so the client has the four frames to deliver
    // although the connection is already gone when Update first runs.
    server_.Write(Concat({TextFrame("a"), TextFrame(""), TextFrame("b"), ProtoFrame(2, {})}));
    server_.Close();
    ASSERT_TRUE(WaitClosed(client));

    // Texts waited for the text callback; the empty one was dropped.
    InstallTextCallback();
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect", "text:a", "text:b", "proto:2:", "close",
                                                 "connectFail"}));
    // Close and connectFail are raised once, not on every frame after the end.
    NetManager::Update();
    EXPECT_EQ(raised_.size(), 6u);

    EXPECT_TRUE(client->IsServerClosed());
    const auto info = client->GetOfflineInfo();
    EXPECT_TRUE(info.setTag);
    EXPECT_EQ(info.offtype, Client::serverDisconnectType);
    EXPECT_EQ(info.offReason, "OnReadClose. Server disconnected actively.");
    // These two getters do not mirror the offline info: they stay at 0 and empty although the info
    // holds a cause.
    EXPECT_EQ(client->GetOffType(), 0);
    EXPECT_EQ(client->GetOfflineReason(), "");
}

TEST_F(ClientTest, OwnCloseRaisesOnlyTheCloseCallback) {
    auto client = Connect(server_);
    client->Close();
    // The second Close must add no second callback.
    client->Close();
    EXPECT_TRUE(server_.WaitForClientClose());
    NetManager::Update();
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect", "close"}));
    const auto info = client->GetOfflineInfo();
    // Closing from this side records no cause: the tag stays unset and the type keeps its initial
    // value.
    EXPECT_FALSE(info.setTag);
    EXPECT_EQ(info.offtype, Client::initType);
    EXPECT_EQ(info.offReason, "");
    EXPECT_TRUE(client->IsClientClosed());
    EXPECT_FALSE(client->IsServerClosed());
    EXPECT_TRUE(Logged("client", "client close"));
}

struct FailCase {
    const char* name;
    std::string host;
    bool useClosedPort;
    int32_t offtype;  // 0: a Windows Sockets host error (above 11000)
    // Compared only when offtype is not 0; for a host error the text just has to be there.
    std::string reason;
};

TEST_F(ClientTest, ConnectFailuresGiveTheirCause) {
    // The inner block lets a server take a port and then destroys it, which leaves a port number
    // where nobody should be listening.
    uint16_t closedPort;
    {
        GameServer gone;
        closedPort = gone.port();
    }
    // Names under .invalid are reserved and never resolve, so the second case fails before any
    // port matters.
    const std::vector<FailCase> cases = {
        {"refused", "127.0.0.1", true, Client::exceptionType, "Closed"},
        {"unresolvable", "no-such-host.invalid", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so entries of the previous one must go first.
        raised_.clear();
        auto client = NetManager::ConnectToServer(
            2, c.host, c.useClosedPort ? closedPort : 80, nullptr,
            [this] { raised_.push_back("close"); }, [this] { raised_.push_back("connectFail"); });
        ASSERT_TRUE(WaitClosed(client));
        NetManager::Update();
        // Close is raised here too, before connectFail, although there never was a connection.
        EXPECT_EQ(raised_, (std::vector<std::string>{"close", "connectFail"}));
        const auto info = client->GetOfflineInfo();
        EXPECT_TRUE(info.setTag);
        if (c.offtype != 0) {
            EXPECT_EQ(info.offtype, c.offtype);
            EXPECT_EQ(info.offReason, c.reason);
        } else {
            EXPECT_GT(info.offtype, 11000);
            EXPECT_FALSE(info.offReason.empty());
        }
        // The flag is down again once Update has raised the callback.
        EXPECT_TRUE(client->connectFail() == false);
    }
}

// A reset is an error on the stream, not an orderly end, so the type is exceptionType instead of
// serverDisconnectType. The callbacks are the same as after a server close. The text comes from
// the system, so it is only checked for being there.
TEST_F(ClientTest, ResetGivesTheStreamError) {
    auto client = Connect(server_);
    server_.Reset();
    ASSERT_TRUE(WaitClosed(client));
    const auto info = client->GetOfflineInfo();
    EXPECT_EQ(info.offtype, Client::exceptionType);
    EXPECT_FALSE(info.offReason.empty());
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect", "close", "connectFail"}));
}

TEST_F(ClientTest, FailingCallbackIsLoggedAndTheRestArriveNextFrame) {
    auto client = Connect(server_);
    server_.Write(
        Concat({TextFrame("one"), TextFrame("two"), TextFrame("three"), ProtoFrame(1, {'p'})}));
    // The protocol message comes last on the stream: once it is raised, the texts are queued.
    ASSERT_TRUE(WaitUntil([&] { return raised_.size() == 2; }, [] { NetManager::Update(); }));
    throwOn_ = "one";
    InstallTextCallback();
    NetManager::Update();
    // The exception ends the texts for this frame. The failed one is not raised again; two and
    // three follow in the next Update.
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect", "proto:1:p", "text:one"}));
    EXPECT_TRUE(Logged("TCP.Client", "script error: one"));
    auto info = client->GetOfflineInfo();
    EXPECT_EQ(info.offtype, Client::exceptionType);
    EXPECT_EQ(info.offReason, "script error: one");
    // A script error is recorded as a cause but does not end the connection.
    EXPECT_FALSE(client->IsClosed());

    NetManager::Update();
    EXPECT_EQ(raised_.size(), 5u);
    EXPECT_EQ(raised_[3], "text:two");
    EXPECT_EQ(raised_[4], "text:three");
}

TEST_F(ClientTest, FirstCauseWinsAndChecksRunAfterAFailingCallback) {
    auto client = Connect(server_);
    server_.Write(Concat({TextFrame("one"), TextFrame("two")}));
    server_.Close();
    // The disconnect is recorded here, before any callback runs, so the script error in the
    // following Update finds a cause in place and does not replace it.
    ASSERT_TRUE(WaitClosed(client));
    throwOn_ = "one";
    InstallTextCallback();
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect", "text:one", "close", "connectFail"}));
    const auto info = client->GetOfflineInfo();
    EXPECT_EQ(info.offtype, Client::serverDisconnectType);
    EXPECT_EQ(info.offReason, "OnReadClose. Server disconnected actively.");
    NetManager::Update();
    // The text left over is still delivered, even after close and connectFail have been raised.
    EXPECT_EQ(raised_.back(), "text:two");
}

// The connect event counts as delivered even when its callback throws, so the second Update does
// not repeat it. The null callbacks for close and failure are accepted.
TEST_F(ClientTest, FailingConnectCallbackIsRaisedOnce) {
    auto client = NetManager::ConnectToServer(
        1, "127.0.0.1", server_.port(),
        [this](const std::shared_ptr<Client>&) {
            raised_.push_back("connect");
            throw std::runtime_error("connect handler");
        },
        nullptr, nullptr);
    ASSERT_TRUE(server_.Accept());
    ASSERT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
    NetManager::Update();
    NetManager::Update();
    EXPECT_EQ(raised_, std::vector<std::string>{"connect"});
    EXPECT_EQ(client->GetOfflineInfo().offtype, Client::exceptionType);
}

TEST_F(ClientTest, SendsTextProtocolAndCacheFrames) {
    const Bytes data{9, 8};
    // Never connected: the sends are dropped.
    uint16_t closedPort;
    {
        GameServer gone;
        closedPort = gone.port();
    }
    auto early = NetManager::ConnectToServer(1, "127.0.0.1", closedPort, nullptr, nullptr, nullptr);
    early->Send("too early");
    early->SendProto(5, std::span<const uint8_t>(data));

    GameServer server;
    auto client = Connect(server);
    client->Send("");        // nothing
    client->SendCachData();  // empty cache: nothing
    // No payload at all is logged and sends nothing.
    client->SendProto(5, std::nullopt);
    EXPECT_TRUE(Logged("SendProto", " 发送的消息为空================= messageId {}5"));
    client->SendProto(5, std::span<const uint8_t>(data));
    client->Send("hi");

    // The cache belongs to NetManager, not to the client. Sending it does not empty it, so two
    // calls give two equal frames with message id 0 and the length stays 12.
    auto& cache = *NetManager::state().sendCatchGameBuffer;
    for (uint8_t i = 0; i < 12; ++i) cache.WriteByte(i);
    client->SendCachData();
    client->SendCachData();
    Bytes twelve(12);
    for (uint8_t i = 0; i < 12; ++i) twelve[i] = i;
    const Bytes expected =
        Concat({ProtoFrame(5, data), TextFrame("hi"), FrameWriter::WriteMessage(0, twelve),
                FrameWriter::WriteMessage(0, twelve)});
    // Comparing the whole stream also proves that the empty text, the empty cache and the missing
    // payload put no byte on the wire.
    EXPECT_EQ(server.Read(expected.size()), expected);
    EXPECT_EQ(cache.Length(), 12);

    // The battle channel has its own cache; ClearCache empties both.
    NetManager::ClearCache();
    EXPECT_EQ(cache.Length(), 0);
    client->SendCachData();
    client->Send("end");
    // A frame for 3 bytes of text is 8 bytes long. It comes next on the stream, so the emptied
    // cache sent nothing before it.
    EXPECT_EQ(server.Read(8), TextFrame("end"));
}

}  // namespace
}  // namespace stalwyn::test

namespace stalwyn::test {
namespace {

TEST_F(ClientTest, TheApplicationsQuitClosesTheSessionOfEveryLiveClient) {
    auto client = Connect(server_);
    engine::Application::NotifyQuitting();
    EXPECT_TRUE(server_.WaitForClientClose());
    // A released client no longer listens.
    client.reset();
    engine::Application::NotifyQuitting();
}

}  // namespace
}  // namespace stalwyn::test
