/*
 * Calls the static NetManager from C++ and checks what a single Update raises and in which order.
 * Most tests connect to a GameServer, accept, and wait for the client's state to change without
 * pumping, so that connects and messages are already queued when Update runs. The callbacks append
 * to raised_, whose order is then compared. Manager state such as the time-out flags, the receive
 * callback and the send caches is static and is read through NetManager::state().
 */
#include "net/NetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/GameServer.h"
#include "net/NetTestSupport.h"

namespace stalwyn::test {
namespace {

using TCP::Client;

class NetManagerTest : public NetTest {
protected:
    std::vector<std::string> raised_;
};

TEST_F(NetManagerTest, UpdateWithoutClientsOnlyRaisesTheTimeOutNotice) {
    NetManager::SetLuaNetTimeOut([this](bool on) { raised_.push_back(on ? "on" : "off"); });
    NetManager::Update();
    EXPECT_TRUE(raised_.empty());
    NetManager::state().timeOut->bTimeOutTrigle = true;
    NetManager::Update();
    // The first Update uses up the trigger, so the second one adds nothing and a single off
    // remains.
    NetManager::Update();
    EXPECT_EQ(raised_, std::vector<std::string>{"off"});
}

TEST_F(NetManagerTest, FirstMessageAfterATimeOutRaisesTheNoticeBeforeClientsArePumped) {
    GameServer server;
    NetManager::SetLuaNetTimeOut([this](bool on) { raised_.push_back(on ? "on" : "off"); });
    NetManager::SetLuaOnReceiveCallBack(
        [this](const std::shared_ptr<Client>&, const std::string& t) {
            raised_.push_back("text:" + t);
        });
    auto client =
        NetManager::ConnectToServer(1, "127.0.0.1", server.port(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
    NetManager::state().timeOut->bTimeOut = true;
    server.Write(Concat({TextFrame("x"), TextFrame("y")}));
    server.Close();
    // This wait does not pump. Once the client is closed both frames have been received, yet no
    // callback has run so far.
    ASSERT_TRUE(WaitUntil([&] { return client->IsClosed(); }));
    // Receiving the first message clears the flag before Update is called. The second message then
    // finds it cleared, which is why two messages give one notice.
    EXPECT_FALSE(NetManager::state().timeOut->bTimeOut);
    NetManager::Update();
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"off", "text:x", "text:y"}));

    // A new connection clears a notice still pending.
    NetManager::state().timeOut->bTimeOut = true;
    NetManager::state().timeOut->bTimeOutTrigle = true;
    GameServer other;
    NetManager::ConnectToServer(1, "127.0.0.1", other.port(), nullptr, nullptr, nullptr);
    // Nobody accepts this connection, and the flags are read as soon as ConnectToServer returns,
    // so the call itself must clear them.
    EXPECT_FALSE(NetManager::state().timeOut->bTimeOut);
    EXPECT_FALSE(NetManager::state().timeOut->bTimeOutTrigle);
    EXPECT_EQ(NetManager::state().timeOut->socketConnetTime, 0);
}

TEST_F(NetManagerTest, AClientOutlivingTheShutdownKeepsItsOwnFlagsAndTheNextStartIsFresh) {
    GameServer server;
    NetManager::SetLuaOnReceiveCallBack([this](const std::shared_ptr<Client>&, const std::string& t) {
        raised_.push_back("text:" + t);
    });
    // Made outside the registry, so the shutdown does not close it: it stands for a client whose
    // session still has completions pending when the manager goes.
    auto client = Client::Create(1, "127.0.0.1", server.port(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
    // Keeps the old flags within reach after Shutdown has put a new set in their place.
    const auto oldFlags = NetManager::state().timeOut;
    oldFlags->bTimeOut = true;

    NetManager::Shutdown();
    // The session's completions still run on the I/O threads; the message lands in the flags
    // this client was made with.
    server.Write(TextFrame("late"));
    // The client still updates the flags it was created with, and it does so without an Update.
    ASSERT_TRUE(WaitUntil([&] { return !oldFlags->bTimeOut.load(); }));
    EXPECT_TRUE(oldFlags->bTimeOutTrigle);

    EXPECT_NE(NetManager::state().timeOut, oldFlags);
    EXPECT_FALSE(NetManager::state().timeOut->bTimeOutTrigle);
    EXPECT_FALSE(NetManager::state().luaOnReceive);
    NetManager::Update();
    EXPECT_TRUE(raised_.empty()) << "a shut-down manager pumps nothing it held before";
    // The manager does not know this client, so the test has to close it.
    client->Close();
}

TEST_F(NetManagerTest, ClientsRegisteredDuringTheUpdateArePumpedInIt) {
    GameServer first;
    GameServer second;
    std::shared_ptr<Client> late;
    auto client = NetManager::ConnectToServer(
        1, "127.0.0.1", first.port(),
        [&](const std::shared_ptr<Client>&) {
            raised_.push_back("connect first");
            // The second client is registered while Update is still going through the clients. The
            // callback returns once that client is connected, so its own event is waiting and the
            // same Update has to reach it; a loop over a copy taken at the start would miss it.
            late = NetManager::ConnectToServer(
                2, "127.0.0.1", second.port(),
                [this](const std::shared_ptr<Client>&) { raised_.push_back("connect late"); },
                nullptr, nullptr);
            EXPECT_TRUE(second.Accept());
            EXPECT_TRUE(WaitUntil([&] { return late->GetClientConnected(); }));
        },
        nullptr, nullptr);
    ASSERT_TRUE(first.Accept());
    ASSERT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
    NetManager::Update();
    EXPECT_EQ(raised_, (std::vector<std::string>{"connect first", "connect late"}));
}

TEST_F(NetManagerTest, RemovedClientsAreNoLongerPumpedAndStayOpen) {
    GameServer server;
    auto client = NetManager::ConnectToServer(
        1, "127.0.0.1", server.port(),
        [this](const std::shared_ptr<Client>&) { raised_.push_back("connect"); }, nullptr, nullptr);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitUntil([&] { return client->GetClientConnected(); }));
    auto stranger = std::shared_ptr<Client>();
    // Removing a null client, or the same client twice, has no effect and is no error.
    NetManager::RemoveClient(stranger);
    NetManager::RemoveClient(client);
    NetManager::RemoveClient(client);
    NetManager::Update();
    // The connect event was still pending when the client was removed, so it would be listed here
    // if Update had reached the client.
    EXPECT_TRUE(raised_.empty());
    EXPECT_TRUE(NetManager::IsConnecting(client));
    EXPECT_FALSE(NetManager::IsClosed(client));
    // A null client is not reported as closed, so a false result alone does not mean that there is
    // an open connection.
    EXPECT_FALSE(NetManager::IsClosed(nullptr));
}

TEST_F(NetManagerTest, SendCachesStartEmptyWithoutHeadRoomAndClearCacheEmptiesBoth) {
    for (const auto& cache : {NetManager::state().sendCatchGameBuffer, NetManager::state().sendCatchBattleBuffer}) {
        EXPECT_EQ(cache->Length(), 0);
        EXPECT_EQ(cache->ReadIndex(), 0);
        // The full 1024 bytes are there to be written, with the read position at 0 and no bytes
        // set aside in front.
        EXPECT_EQ(cache->Capacity(), 1024);
    }
    NetManager::state().sendCatchGameBuffer->WriteInt32(7);
    NetManager::state().sendCatchBattleBuffer->WriteByte(1);
    NetManager::state().sendCatchBattleBuffer->WriteByte(2);
    ASSERT_GT(NetManager::state().sendCatchGameBuffer->Length(), 0);
    NetManager::ClearCache();
    for (const auto& cache : {NetManager::state().sendCatchGameBuffer, NetManager::state().sendCatchBattleBuffer}) {
        EXPECT_EQ(cache->Length(), 0);
        // Emptied, still usable: what is written next is all there is.
        cache->WriteByte(9);
        // The length is 1 and not 5 or 3: the four bytes of the integer and the two single bytes
        // written earlier no longer count.
        EXPECT_EQ(cache->Length(), 1);
        NetManager::ClearCache();
    }
}

}  // namespace
}  // namespace stalwyn::test
