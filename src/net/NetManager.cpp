/*
 * Keeps all the manager's data in one State object made on demand, which the static operations
 * reach through state(). A client enters the registry in ConnectToServer, is pumped by Update and
 * leaves through RemoveClient, OnDestroy or Shutdown. registryLock guards the client list alone
 * and is released before a client is pumped or closed, because either may call back into the
 * manager.
 */
#include "net/NetManager.h"

#include <algorithm>

#include "net/connection/NetworkReachability.h"

namespace stalwyn {
namespace {

// Null before the first use and again after Shutdown. Shutdown and OnDestroy look here directly,
// so that quitting without any state does not make one.
std::unique_ptr<NetManager::State>& TheState() {
    static std::unique_ptr<NetManager::State> state;
    return state;
}

}  // namespace

NetManager::State& NetManager::state() {
    // The reference lasts only until Shutdown; look it up again after any call that may run a
    // callback.
    auto& state = TheState();
    if (!state) state = std::make_unique<State>();
    return *state;
}

std::shared_ptr<TCP::Client> NetManager::ConnectToServer(int32_t no, const std::string& host,
                                                         int32_t port, NetOnConnect onConnect,
                                                         NetOnClose onClose,
                                                         NetOnConnectFail onConnectFail) {
    auto client = TCP::Client::Create(no, host, port, std::move(onConnect), std::move(onClose),
                                      std::move(onConnectFail));
    AddClient(client);
    // A trigger left by an earlier connection would otherwise make the next Update raise the
    // time-out callback for it.
    TimeOutFlags& flags = *state().timeOut;
    flags.bTimeOut = false;
    flags.bTimeOutTrigle = false;
    flags.socketConnetTime = 0;
    return client;
}

void NetManager::AddClient(std::shared_ptr<TCP::Client> client) {
    State& s = state();
    std::lock_guard lock(s.registryLock);
    s.clients.push_back(std::move(client));
}

void NetManager::RemoveClient(const std::shared_ptr<TCP::Client>& c) {
    State& s = state();
    std::lock_guard lock(s.registryLock);
    // Matches by pointer identity, so a null or unregistered client simply finds nothing.
    auto it = std::find(s.clients.begin(), s.clients.end(), c);
    if (it != s.clients.end()) s.clients.erase(it);
}

bool NetManager::IsClosed(const std::shared_ptr<TCP::Client>& c) {
    return c && c->IsClosed();
}

bool NetManager::NetWorkReachAble() {
    return NetWork::NetworkReachability::IsReachable();
}

bool NetManager::IsConnecting(const std::shared_ptr<TCP::Client>& c) {
    return c && c->IsConnecting();
}

void NetManager::SetLuaOnReceiveCallBack(NetOnReceive onReceive) {
    state().luaOnReceive = std::move(onReceive);
}

void NetManager::SetLuaOnReceiveProtocolBuffCallBack(NetOnReceiveProtocolBuff onReceive) {
    state().LuaOnReceiveProtocolBuff = std::move(onReceive);
}

void NetManager::SetLuaNetTimeOut(NetTimeOut onNetTimeOut) {
    state().luaNetTimeOut = std::move(onNetTimeOut);
}

void NetManager::HttpRequestSuccessCallBack(HttpRequestSuccess callback) {
    state()._httpRequestSuccess = std::move(callback);
}

void NetManager::Update() {
    // The state is looked up again after every call out: a callback may shut the client down.
    if (state().timeOut->bTimeOutTrigle.exchange(false) && state().luaNetTimeOut) {
        // Called through a copy: the callback may replace the slot or shut the manager down, which
        // would destroy the callable while it runs. The exchange has already cleared the trigger,
        // even when no callback is set.
        const NetTimeOut onTimeOut = state().luaNetTimeOut;
        onTimeOut(false);
    }
    // By position, the length read again each step: callbacks may register or remove clients.
    for (size_t i = 0;; ++i) {
        // Holds the client alive while it is pumped, even if its own callback unregisters it. The
        // inner scope frees the mutex first: it is not recursive, so a callback that connects or
        // removes a client would deadlock.
        std::shared_ptr<TCP::Client> client;
        {
            State& s = state();
            std::lock_guard lock(s.registryLock);
            if (i >= s.clients.size()) break;
            client = s.clients[i];
        }
        client->Update();
    }
    if (const auto protoTest = state().ProtoTestClient) protoTest->Process();
}

void NetManager::StartProtoTest(const std::string& port, ProtoTestOnConnect OnConnect) {
    auto& client = state().ProtoTestClient;
    if (!client) client = std::make_shared<NetWork::ProtoDebugCli>();
    // A second owner, so the object outlasts the Connect call even if the state is dropped
    // meanwhile.
    const auto held = client;
    held->Connect("127.0.0.1", port, std::move(OnConnect));
}

void NetManager::ClearCache() {
    const State& s = state();
    // The buffers are drained in place rather than replaced, so whoever shares them keeps the same
    // objects.
    for (const auto& cache : {s.sendCatchGameBuffer, s.sendCatchBattleBuffer})
        if (cache) cache->MoveReadIndex(cache->Length());
}

void NetManager::Init() {
    LoadTrackConfig();
}

void NetManager::Shutdown() {
    auto& held = TheState();
    if (!held) return;
    std::vector<std::shared_ptr<TCP::Client>> clients;
    {
        std::lock_guard lock(held->registryLock);
        // Taking the list out under the lock lets the closing below run without it.
        clients.swap(held->clients);
    }
    // The state goes first: a close that calls back into the manager starts from fresh values.
    std::unique_ptr<State> dropped = std::move(held);
    // A client registered by a close lands in a new State and is not closed by this loop. The old
    // State is destroyed when the function returns, after the last Close.
    for (const auto& client : clients) client->Close();
}

void NetManager::OnDestroy() {
    auto& held = TheState();
    if (!held) return;
    std::lock_guard lock(held->registryLock);
    // Just the registry is emptied; the callbacks, flags and caches stay as they are.
    held->clients.clear();
}

}  // namespace stalwyn
