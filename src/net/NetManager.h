#pragma once
// The scripts' entry to the game-server network: creates and registers clients, holds the message
// callbacks every client delivers through, pumps every client once a frame on the main thread,
// and owns the two send caches.
//
// Every operation runs on the main thread. Only registry changes take the manager lock; the three
// atomics are also touched by session events on I/O threads. Nothing here times out, reconnects
// or removes a closed client: it stays registered, and pumped, until RemoveClient.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/Client.h"
#include "net/LuaBuffer.h"
#include "net/NetCallbacks.h"
#include "net/ProtocolBuffer.h"

namespace stalwyn {

class NetManager {
public:
    using NetOnConnect = stalwyn::NetOnConnect;
    using NetOnClose = stalwyn::NetOnClose;
    using NetOnConnectFail = stalwyn::NetOnConnectFail;
    using NetOnReceive = stalwyn::NetOnReceive;
    using NetOnReceiveProtocolBuff = stalwyn::NetOnReceiveProtocolBuff;
    using NetTimeOut = stalwyn::NetTimeOut;
    using HttpRequestSuccess = stalwyn::HttpRequestSuccess;

    /// Creates the client (it resolves the host and starts connecting before this returns),
    /// registers it, clears a pending time-out notice and zeroes the connect-attempt counter.
    static std::shared_ptr<TCP::Client> ConnectToServer(int32_t no, const std::string& host,
                                                        int32_t port, NetOnConnect onConnect,
                                                        NetOnClose onClose,
                                                        NetOnConnectFail onConnectFail);
    /// Unregisters c without closing it; an unknown client changes nothing.
    static void RemoveClient(const std::shared_ptr<TCP::Client>& c);
    /// False for no client.
    static bool IsClosed(const std::shared_ptr<TCP::Client>& c);
    static bool IsConnecting(const std::shared_ptr<TCP::Client>& c);

    static void SetLuaOnReceiveCallBack(NetOnReceive onReceive);
    static void SetLuaOnReceiveProtocolBuffCallBack(NetOnReceiveProtocolBuff onReceive);
    static void SetLuaNetTimeOut(NetTimeOut onNetTimeOut);
    static void HttpRequestSuccessCallBack(HttpRequestSuccess callback);

    /// Once a frame: the time-out notice, then every registered client in registration order
    /// (a client registered during the pass is pumped in it). A failure of the time-out callback
    /// reaches the caller.
    static void Update();
    /// Empties both send caches.
    static void ClearCache();

    /// Game set-up, before the scripts start.
    static void Init();
    /// Forgets every client without closing it (the quit path).
    static void OnDestroy();

    // --- state the scripts read and write ------------------------------------------------------
    static inline std::shared_ptr<ProtocolBuffer> sendCatchGameBuffer =
        std::make_shared<ProtocolBuffer>(1024, 0);
    static inline std::shared_ptr<ProtocolBuffer> sendCatchBattleBuffer =
        std::make_shared<ProtocolBuffer>(1024, 0);
    static inline NetOnReceive luaOnReceive;
    static inline NetOnReceiveProtocolBuff LuaOnReceiveProtocolBuff;
    static inline NetTimeOut luaNetTimeOut;
    /// Set only by the scripts; the first message any client receives afterwards clears it and
    /// sets bTimeOutTrigle.
    static inline std::atomic<bool> bTimeOut{false};
    /// A time-out notice is due in the next Update.
    static inline std::atomic<bool> bTimeOutTrigle{false};
    /// Zeroed on ConnectToServer and on each connect; nothing counts it up.
    static inline std::atomic<int32_t> socketConnetTime{0};
    static inline HttpRequestSuccess _httpRequestSuccess;

private:
    static void AddClient(std::shared_ptr<TCP::Client> client);
};

}  // namespace stalwyn
