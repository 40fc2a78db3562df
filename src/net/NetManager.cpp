#include "net/NetManager.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "net/connection/NetworkReachability.h"

namespace stalwyn {
namespace {

struct Registry {
    std::mutex _sync;
    std::vector<std::shared_ptr<TCP::Client>> clients;
};

// Never destroyed: clients hold sessions whose handlers may still be pending on the I/O threads
// while the process exits.
Registry& GetRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<TCP::Client> NetManager::ConnectToServer(int32_t no, const std::string& host,
                                                         int32_t port, NetOnConnect onConnect,
                                                         NetOnClose onClose,
                                                         NetOnConnectFail onConnectFail) {
    auto client = TCP::Client::Create(no, host, port, std::move(onConnect), std::move(onClose),
                                      std::move(onConnectFail));
    AddClient(client);
    bTimeOut = false;
    bTimeOutTrigle = false;
    socketConnetTime = 0;
    return client;
}

void NetManager::AddClient(std::shared_ptr<TCP::Client> client) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry._sync);
    registry.clients.push_back(std::move(client));
}

void NetManager::RemoveClient(const std::shared_ptr<TCP::Client>& c) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry._sync);
    auto it = std::find(registry.clients.begin(), registry.clients.end(), c);
    if (it != registry.clients.end()) registry.clients.erase(it);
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
    luaOnReceive = std::move(onReceive);
}

void NetManager::SetLuaOnReceiveProtocolBuffCallBack(NetOnReceiveProtocolBuff onReceive) {
    LuaOnReceiveProtocolBuff = std::move(onReceive);
}

void NetManager::SetLuaNetTimeOut(NetTimeOut onNetTimeOut) {
    luaNetTimeOut = std::move(onNetTimeOut);
}

void NetManager::HttpRequestSuccessCallBack(HttpRequestSuccess callback) {
    _httpRequestSuccess = std::move(callback);
}

void NetManager::Update() {
    if (bTimeOutTrigle.exchange(false) && luaNetTimeOut) {
        const NetTimeOut onTimeOut = luaNetTimeOut;
        onTimeOut(false);
    }
    auto& registry = GetRegistry();
    // By position, the length read again each step: callbacks may register or remove clients.
    for (size_t i = 0;; ++i) {
        std::shared_ptr<TCP::Client> client;
        {
            std::lock_guard lock(registry._sync);
            if (i >= registry.clients.size()) break;
            client = registry.clients[i];
        }
        client->Update();
    }
    if (ProtoTestClient) ProtoTestClient->Process();
}

void NetManager::StartProtoTest(const std::string& port, ProtoTestOnConnect OnConnect) {
    if (!ProtoTestClient) ProtoTestClient = std::make_shared<NetWork::ProtoDebugCli>();
    ProtoTestClient->Connect("127.0.0.1", port, std::move(OnConnect));
}

void NetManager::ClearCache() {
    for (const auto& cache : {sendCatchGameBuffer, sendCatchBattleBuffer})
        if (cache) cache->MoveReadIndex(cache->Length());
}

void NetManager::Init() {
    LoadTrackConfig();
}

void NetManager::Shutdown() {
    std::vector<std::shared_ptr<TCP::Client>> clients;
    {
        auto& registry = GetRegistry();
        std::lock_guard lock(registry._sync);
        clients.swap(registry.clients);
    }
    for (const auto& client : clients) client->Close();
    ProtoTestClient.reset();
    sendCatchGameBuffer = std::make_shared<ProtocolBuffer>(1024, 0);
    sendCatchBattleBuffer = std::make_shared<ProtocolBuffer>(1024, 0);
    luaOnReceive = nullptr;
    LuaOnReceiveProtocolBuff = nullptr;
    luaNetTimeOut = nullptr;
    bTimeOut = false;
    bTimeOutTrigle = false;
    socketConnetTime = 0;
    _httpRequestSuccess = nullptr;
    trackUrl.clear();
    isEnableTrack = false;
    trackConfigLoaded = false;
    trackConfigLoading = false;
    trackChannelId = 0;
}

void NetManager::OnDestroy() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry._sync);
    registry.clients.clear();
}

}  // namespace stalwyn
