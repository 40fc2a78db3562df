/*
 * Drives the protocol-test client over real loopback sockets and checks its framing, connect
 * notice and status codes. A frame is a ten-character decimal byte count followed by that many
 * bytes. Most tests start the client through NetManager, accept it on a TestPeer, and then call
 * NetManager::Update, which raises the connect notice and reads what has arrived. The client is
 * held in NetManager's static state, so the fixture drops it after each test.
 */
#include "net/debug/ProtoDebugCli.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "net/debug/MessageBuffer.h"
#include "net/NetManager.h"
#include "net/NetTestSupport.h"

namespace stalwyn::test {
namespace {

using NetWork::ConnectionStatus;
using NetWork::MessageBuffer;
using NetWork::ProtoDebugCli;

/// The test tool's end: listens on 127.0.0.1 on an ephemeral port and takes one connection.
class TestPeer {
public:
    TestPeer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and a
        // constructor does not allow that.
        EXPECT_EQ(::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listen_, 1), 0);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~TestPeer() {
        // The descriptor is still -1 for a peer that never accepted, as in the refused connection
        // test.
        if (peer_ >= 0) ::close(peer_);
        if (listen_ >= 0) ::close(listen_);
    }
    std::string port() const { return std::to_string(port_); }
    /// The client's connect has completed in the backlog by now, so this does not wait long.
    void Accept() { peer_ = ::accept(listen_, nullptr, nullptr); }
    void Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error the assertion reports,
        // where SIGPIPE would end the whole test process.
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Loops because recv may hand over a frame in pieces. A close or an error ends it early and
    // the result is cut to what came, so a short read shows up as a text mismatch; while the
    // connection stays open it blocks until n bytes are in.
    std::string Receive(size_t n) {
        std::string out(n, '\0');
        size_t got = 0;
        while (got < n) {
            const ssize_t r = ::recv(peer_, out.data() + got, n - got, 0);
            if (r <= 0) break;
            got += static_cast<size_t>(r);
        }
        out.resize(got);
        return out;
    }
    /// Sends back one frame it received: the echo the tests check the round trip with.
    void EchoOneFrame() {
        // std::stoul reads base ten despite the leading zeros: "0000000006" gives 6, and six more
        // bytes are read. It throws if the header came back empty.
        const std::string header = Receive(10);
        Send(header + Receive(std::stoul(header)));
    }
    void Close() {
        ::close(peer_);
        peer_ = -1;
    }

private:
    int listen_ = -1;
    int peer_ = -1;
    uint16_t port_ = 0;
};

class ProtoDebugCliTest : public NetTest {
protected:
    void TearDown() override {
        // StartProtoTest reuses a client that is already there, so one left behind would carry its
        // status and queue into the next test.
        NetManager::state().ProtoTestClient.reset();
        NetTest::TearDown();
    }
    /// A client connected to the peer, with its connect notice already raised.
    std::shared_ptr<ProtoDebugCli> Connected() {
        // The callback holds a reference to this local, so the notice has to be raised by the
        // Update below, before the function returns.
        int notices = 0;
        NetManager::StartProtoTest(peer_.port(), [&](const auto&) { ++notices; });
        peer_.Accept();
        NetManager::Update();
        EXPECT_EQ(notices, 1);
        return NetManager::state().ProtoTestClient;
    }
    /// Polls until a message is queued.
    std::string NextMessage() {
        std::string message;
        bool got = WaitUntil([&] {
            NetManager::Update();
            return queued(message);
        });
        EXPECT_TRUE(got) << "no message arrived";
        return message;
    }
    // Empties the client's queue into pending_ and hands out the oldest entry. If "abc" and "de"
    // arrive in one poll, the first call returns "abc" and the second takes "de" from pending_
    // without asking the client.
    bool queued(std::string& message) {
        if (pending_.empty()) {
            for (std::string m;;) {
                // GetMessage cannot tell "" from nothing; the tests that send "" say so.
                m = NetManager::state().ProtoTestClient->GetMessage();
                if (m.empty()) break;
                pending_.push_back(m);
            }
        }
        if (pending_.empty()) return false;
        message = pending_.front();
        pending_.erase(pending_.begin());
        return true;
    }

    TestPeer peer_;
    std::vector<std::string> pending_;
};

TEST_F(ProtoDebugCliTest, FramesCarryTheByteLengthAsTenZeroPaddedDigits) {
    auto client = Connected();
    EXPECT_TRUE(client->SendMessage("\xe4\xbd\xa0\xe5\xa5\xbd!"));  // 3 characters, 7 bytes
    EXPECT_EQ(peer_.Receive(17), "0000000007\xe4\xbd\xa0\xe5\xa5\xbd!");
    EXPECT_TRUE(client->SendMessage(""));
    EXPECT_TRUE(client->SendMessage("x"));
    // The empty message is a bare header of ten zeros; "0000000001x" adds eleven bytes, which
    // makes 21.
    EXPECT_EQ(peer_.Receive(21), "00000000000000000001x");
    EXPECT_TRUE(Logged("ProtoTest", "SendMessage"));
}

TEST_F(ProtoDebugCliTest, AnEchoedMessageComesBack) {
    auto client = Connected();
    client->SendMessage("ping 1");
    peer_.EchoOneFrame();
    EXPECT_EQ(NextMessage(), "ping 1");
    EXPECT_EQ(client->GetLastError(), static_cast<int32_t>(ConnectionStatus::STAT_OK));
}

TEST_F(ProtoDebugCliTest, FramesAreCutFromWhateverHasArrived) {
    auto client = Connected();
    peer_.Send("0000000003abc0000000002de");
    EXPECT_EQ(NextMessage(), "abc");
    EXPECT_EQ(NextMessage(), "de");

    // One body over three polls is queued once, when its last byte is in.
    peer_.Send("0000000006ab");
    // Repeated polls with two of the six bytes in must neither queue a partial body nor take it
    // for a new header. GetMessage is asked directly, since NextMessage would wait and then fail.
    for (int i = 0; i < 20; ++i) NetManager::Update();
    EXPECT_EQ(client->GetMessage(), "");
    peer_.Send("cd");
    for (int i = 0; i < 20; ++i) NetManager::Update();
    EXPECT_EQ(client->GetMessage(), "");
    peer_.Send("ef");
    EXPECT_EQ(NextMessage(), "abcdef");
}

TEST_F(ProtoDebugCliTest, AHeaderThatIsNoNumberIsDroppedAndTheStreamGoesOn) {
    auto client = Connected();
    // Each header is exactly ten characters, and only those ten are dropped: the next ten,
    // "0000000002", are then read as a header and "ok" as its body.
    for (const std::string header : {"          ", "abcdefghij", "+-00000001"}) {
        SCOPED_TRACE(header);
        peer_.Send(header + "0000000002ok");
        EXPECT_EQ(NextMessage(), "ok");
        EXPECT_EQ(client->GetLastError(), static_cast<int32_t>(ConnectionStatus::STAT_OK));
    }
    // Spaces around a number and a plus sign are a number.
    peer_.Send("  +3      xyz");
    // Two spaces, "+3" and six spaces fill the ten header bytes and give a length of 3.
    EXPECT_EQ(NextMessage(), "xyz");
}

TEST_F(ProtoDebugCliTest, AnEmptyBodyQueuesAnEmptyTextAndKeepsTheConnection) {
    auto client = Connected();
    // One send, so both frames are read in the same poll.
    peer_.Send("00000000000000000001z");
    bool ordered = false;
    EXPECT_TRUE(WaitUntil([&] {
        NetManager::Update();
        // An empty result here is either the empty message or an empty queue, and the second call
        // tells them apart: "z" right after it means the order held, another "" means nothing has
        // arrived yet.
        const std::string first = client->GetMessage();
        if (first == "z") return true;  // the empty one was lost
        ordered = client->GetMessage() == "z";
        return ordered;
    }));
    EXPECT_TRUE(ordered) << "\"\" must come first";
    EXPECT_EQ(client->GetLastError(), static_cast<int32_t>(ConnectionStatus::STAT_OK));
    EXPECT_TRUE(client->SendMessage("still up"));
    EXPECT_EQ(peer_.Receive(18), "0000000008still up");
}

TEST_F(ProtoDebugCliTest, BadLengthsAreReadFailures) {
    // These two do parse, as -1 and as two billion, which still fits an int32_t. Unlike a header
    // that is no number, they end the connection, and no body is needed to trigger it.
    for (const std::string header : {"-000000001", "2000000000"}) {
        SCOPED_TRACE(header);
        TestPeer peer;
        NetManager::StartProtoTest(peer.port(), [](const auto&) {});
        peer.Accept();
        peer.Send(header);
        auto client = NetManager::state().ProtoTestClient;
        EXPECT_TRUE(WaitUntil([&] {
            NetManager::Update();
            return client->GetLastError() ==
                   static_cast<int32_t>(ConnectionStatus::ERR_READ_FAILED);
        }));
        EXPECT_FALSE(client->connection().connected());
    }
}

TEST_F(ProtoDebugCliTest, TheConnectNoticeComesOnceOnTheFirstPollWithTheManagersClient) {
    std::vector<std::shared_ptr<ProtoDebugCli>> seen;
    int32_t statusSeen = -1;
    NetManager::StartProtoTest(peer_.port(), [&](const std::shared_ptr<ProtoDebugCli>& c) {
        seen.push_back(c);
        statusSeen = c->GetLastError();
    });
    peer_.Accept();
    // The socket is already accepted, yet the status changes only in the first Update.
    EXPECT_EQ(NetManager::state().ProtoTestClient->GetLastError(),
              static_cast<int32_t>(ConnectionStatus::ERR_UNCONNETED));
    EXPECT_TRUE(seen.empty());
    NetManager::Update();
    // A second poll shows that the notice is not repeated.
    NetManager::Update();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], NetManager::state().ProtoTestClient);
    EXPECT_EQ(statusSeen, static_cast<int32_t>(ConnectionStatus::STAT_OK));

    // Starting again keeps the one client and connects it again.
    const auto first = NetManager::state().ProtoTestClient;
    TestPeer second;
    NetManager::StartProtoTest(second.port(), [&](const auto& c) { seen.push_back(c); });
    second.Accept();
    NetManager::Update();
    EXPECT_EQ(NetManager::state().ProtoTestClient, first);
    // Both callbacks append to `seen`, so 2 also proves that the first one was not raised again by
    // the new connection.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ProtoDebugCliTest, FailedConnectsNeverRaiseTheNotice) {
    TestPeer closed;
    const std::string deadPort = closed.port();
    struct Case {
        std::string ip, port;
    };
    // A port that is no number, a host name where a numeric address is needed, although a peer
    // listens on that port, and a port above 65535, which cut to 16 bits would become 4464.
    const Case cases[] = {
        {"127.0.0.1", "not a port"}, {"localhost", peer_.port()}, {"127.0.0.1", "70000"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.ip + ":" + test.port);
        ProtoDebugCli client;
        bool noticed = false;
        client.Connect(test.ip, test.port, [&](const auto&) { noticed = true; });
        // This client is not NetManager's, so it is polled directly; a notice would come in this
        // first poll.
        client.Process();
        EXPECT_EQ(client.GetLastError(),
                  static_cast<int32_t>(ConnectionStatus::ERR_CONNECT_FAILED));
        EXPECT_FALSE(noticed);
    }
}

TEST_F(ProtoDebugCliTest, ARefusedConnectionIsAConnectFailure) {
    std::string port;
    {
        // Leaving the block closes the listener, so the port was valid a moment ago but nothing
        // accepts on it now.
        TestPeer gone;
        port = gone.port();
    }
    bool noticed = false;
    NetManager::StartProtoTest(port, [&](const auto&) { noticed = true; });
    NetManager::Update();
    EXPECT_EQ(NetManager::state().ProtoTestClient->GetLastError(),
              static_cast<int32_t>(ConnectionStatus::ERR_CONNECT_FAILED));
    EXPECT_FALSE(noticed);
}

TEST_F(ProtoDebugCliTest, SendingWithoutAConnectionReportsTheFailure) {
    ProtoDebugCli client;
    EXPECT_FALSE(client.SendMessage("lost"));
    // The failed send is kept as the status as well as returned, so a later GetLastError still
    // shows it.
    EXPECT_EQ(client.GetLastError(), static_cast<int32_t>(ConnectionStatus::ERR_WRITE_FAILED));
    EXPECT_EQ(client.GetMessage(), "");
}

TEST(MessageBufferTest, GrowsForLongerBodiesAndNeverShrinks) {
    MessageBuffer buffer;
    // The total is the body plus the ten header bytes: 502 gives 512, and 4 gives 14. The 2000
    // below exceeds the starting size, so the buffer has to grow before the header is written.
    EXPECT_EQ(buffer.body_length(), 502);
    EXPECT_EQ(buffer.length(), 512);
    buffer.body_length(4);
    EXPECT_EQ(buffer.length(), 14);
    buffer.body_length(2000);
    buffer.encode_header();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 10), "0000002000");
    EXPECT_EQ(buffer.body().size(), 2000u);
}

}  // namespace
}  // namespace stalwyn::test
