// The protocol-test client as the scripts drive it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/NetManager.h"
#include "net/NetTestSupport.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {
void InstallProtoDebugCliLua(lua_State* L);
}

namespace stalwyn::test {
namespace {

class ProtoDebugCliLuaTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The binding goes in before the state is made; the scripts below use NetManager and
        // ConnectionStatus with no install step of their own.
        lua::LuaState::AddBinding(&InstallProtoDebugCliLua);
        state_ = std::make_unique<lua::LuaState>();
    }
    void TearDown() override {
        // The client sits in NetManager's static state and would outlast the test, while the field
        // test below starts by asserting that it is nil.
        NetManager::state().ProtoTestClient.reset();
        state_.reset();
        NetTest::TearDown();
    }
    std::unique_ptr<lua::LuaState> state_;
};

TEST_F(ProtoDebugCliLuaTest, ScriptsConnectSendAndReadTheStatus) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));

    state_->DoString(
        "connected = nil\n"
        "NetManager.StartProtoTest('" +
        port +
        "', function(c)\n"
        "  client = c\n"
        "  connected = c:GetLastError() == ConnectionStatus.STAT_OK\n"
        "  sent = c:SendMessage('hello')\n"
        "end)");
    // The kernel completes the connect in the listen backlog, so the script can connect before
    // this accept runs. The callback waits for the Update that follows.
    const int peer = ::accept(listener, nullptr, nullptr);
    NetManager::Update();
    state_->DoString("assert(connected == true and sent == true)");
    // The manager's field is the client the call made, and the scripts may replace it.
    state_->DoString("assert(rawequal(NetManager.ProtoTestClient, client))");
    char received[15] = {};
    // Ten header digits and the five bytes of "hello" make 15; MSG_WAITALL keeps recv waiting for
    // the rest if TCP splits them.
    ASSERT_EQ(::recv(peer, received, 15, MSG_WAITALL), 15);
    EXPECT_EQ(std::string(received, 15), "0000000005hello");

    ::send(peer, "0000000002hi", 12, 0);
    EXPECT_TRUE(WaitUntil([&] {
        NetManager::Update();
        state_->DoString("if client:GetMessage() == 'hi' then done = true end");
        return state_->GetGlobal("done").valid();
    }));
    ::close(peer);
    ::close(listener);
}

TEST_F(ProtoDebugCliLuaTest, ScriptsReadAndWriteTheManagersClientField) {
    state_->DoString("assert(NetManager.ProtoTestClient == nil)");
    NetManager::state().ProtoTestClient = std::make_shared<NetWork::ProtoDebugCli>();
    state_->DoString("held = NetManager.ProtoTestClient; assert(held ~= nil and held:GetLastError() ~= nil)");
    // The global `held` still refers to the client, so this empties NetManager's pointer and
    // leaves an object to put back.
    state_->DoString("NetManager.ProtoTestClient = nil");
    EXPECT_EQ(NetManager::state().ProtoTestClient, nullptr);
    state_->DoString("NetManager.ProtoTestClient = held");
    EXPECT_NE(NetManager::state().ProtoTestClient, nullptr);
}

TEST_F(ProtoDebugCliLuaTest, AFailedConnectShowsInTheStatusTable) {
    // 'x' is no port number, so the connect fails without a listener; the callback would raise an
    // error if it ran.
    state_->DoString("NetManager.StartProtoTest('x', function() error('never') end)");
    NetManager::Update();
    EXPECT_EQ(NetManager::state().ProtoTestClient->GetLastError(), 2);
    state_->DoString(
        "assert(ConnectionStatus.ERR_CONNECT_FAILED == 2)\n"
        "assert(ConnectionStatus.ERR_WRITE_FAILED == 4)");
}

}  // namespace
}  // namespace stalwyn::test
