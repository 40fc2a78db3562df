#pragma once
// The scripts' entry to the game-server network: creates and registers clients, holds the message
// callbacks every client delivers through, pumps every client once a frame on the main thread,
// and owns the two send caches.
//
// Every operation runs on the main thread. Only registry changes take the manager lock; the
// time-out flags are also touched by session events on I/O threads. Nothing here times out, reconnects
// or removes a closed client: it stays registered, and pumped, until RemoveClient.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include "net/connection/Client.h"
#include "net/http/HttpClient.h"
#include "net/connection/LuaBuffer.h"
#include "net/NetCallbacks.h"
#include "net/debug/ProtoDebugCli.h"
#include "net/connection/ProtocolBuffer.h"
#include "net/connection/TimeOutFlags.h"
#include "net/tracking/TrackingType.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Routine.h"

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
    using ProtoTestOnConnect = stalwyn::ProtoTestOnConnect;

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
    /// Whether the internet is reachable by any means (mobile data or a local network).
    static bool NetWorkReachAble();

    static void SetLuaOnReceiveCallBack(NetOnReceive onReceive);
    static void SetLuaOnReceiveProtocolBuffCallBack(NetOnReceiveProtocolBuff onReceive);
    static void SetLuaNetTimeOut(NetTimeOut onNetTimeOut);
    static void HttpRequestSuccessCallBack(HttpRequestSuccess callback);

    /// Once a frame: the time-out notice, then every registered client in registration order
    /// (a client registered during the pass is pumped in it), then the protocol-test client. A
    /// failure of the time-out callback or of the protocol-test poll reaches the caller.
    static void Update();
    /// Empties both send caches.
    static void ClearCache();
    /// Makes the protocol-test client on first use and connects it to the test tool on this
    /// device; `port` is decimal text.
    static void StartProtoTest(const std::string& port, ProtoTestOnConnect OnConnect);

    // --- JSON over HTTP (forwarded to HTTP::HttpClient) ------------------------------------------
    /// Starts the request; the handle completes when it has been handled. Its result reaches the
    /// scripts only through the response callback.
    static std::shared_ptr<engine::AsyncOperation> HttpPostRequestAsync(
        int32_t type, const std::string& url, const std::string& postData);
    static std::shared_ptr<engine::AsyncOperation> HttpGetRequestAsync(
        int32_t type, const std::string& url, const std::string& postData);
    static void SetResponseCallback(HTTP::HttpClient::ResponseDelegate callback);

    // --- tracking posts --------------------------------------------------------------------------
    /// Loads the settings if needed; when posting is on, posts the step's tracking record.
    static void Tracking(TrackingType stepid);
    /// Loads the settings if needed; when posting is on, posts the scripts' JSON text unchanged.
    static void TrackingInGame(const std::string& postData);
    /// Loads "TrackConfig.json" once: synchronously, or on Android as a routine.
    static void LoadTrackConfig();
    /// The loader routine over the streaming-assets reader; ends at once when the settings are
    /// loaded or loading.
    static engine::Routine LoadTrackConfigAsync();
    /// Applies the file's text; none or anything but a valid file leaves the settings as they are.
    static void ParseTrackConfig(const std::optional<std::string>& content);

    /// Game set-up, before the scripts start.
    static void Init();
    /// Forgets every client without closing it (the quit path).
    static void OnDestroy();
    /// The client's shutdown: closes and forgets every client and the protocol-test client, and
    /// puts every callback, flag, send cache and tracking setting back to its start value.
    static void Shutdown();

    using TimeOutFlags = NetTimeOutFlags;

    /// Everything the manager keeps between calls: made on first use after start-up, dropped by
    /// Shutdown (the next use starts from the start values). Main thread only, except the
    /// registry, which takes its lock.
    struct State {
        std::shared_ptr<ProtocolBuffer> sendCatchGameBuffer = std::make_shared<ProtocolBuffer>(1024, 0);
        std::shared_ptr<ProtocolBuffer> sendCatchBattleBuffer =
            std::make_shared<ProtocolBuffer>(1024, 0);
        NetOnReceive luaOnReceive;
        NetOnReceiveProtocolBuff LuaOnReceiveProtocolBuff;
        NetTimeOut luaNetTimeOut;
        std::shared_ptr<TimeOutFlags> timeOut = std::make_shared<TimeOutFlags>();
        HttpRequestSuccess _httpRequestSuccess;
        /// Made by StartProtoTest; polled at the end of every Update.
        std::shared_ptr<NetWork::ProtoDebugCli> ProtoTestClient;

        /// Where tracking records go (a setting; replaced by the file's "TrackUrl" before anything
        /// is posted).
        std::string trackUrl;
        bool isEnableTrack = false;
        bool trackConfigLoaded = false;
        bool trackConfigLoading = false;
        /// The check-in's channel number for the tracking records; 0 until the check-in sets it
        /// (the check-in sits above the network layer, so it hands the number down).
        int32_t trackChannelId = 0;

        std::mutex registryLock;
        std::vector<std::shared_ptr<TCP::Client>> clients;
    };
    static State& state();

private:
    static void AddClient(std::shared_ptr<TCP::Client> client);
};

}  // namespace stalwyn
