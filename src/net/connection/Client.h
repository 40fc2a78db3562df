#pragma once
// One game-server connection as the scripts hold it.
//
// The session's events arrive on I/O threads; the client only records them under its lock:
// connect and close flags, the first cause of going offline, and the received texts and protocol
// messages in arrival order. Update, once a frame on the main thread, raises the scripts'
// callbacks with no lock held (connected once, each text, each protocol message, closed once,
// connect failed), so a callback may send, close or connect again.
//
// Lock order: the client lock, then the offline record's lock.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/connection/LuaBuffer.h"
#include "net/NetCallbacks.h"
#include "net/connection/NetError.h"
#include "net/connection/OfflineInfo.h"
#include "net/connection/ProtocolBuffer.h"
#include "net/connection/TimeOutFlags.h"

namespace stalwyn {
class Session;
}

namespace stalwyn::TCP {

class Client : public std::enable_shared_from_this<Client> {
public:
    // Close-cause codes of the offline record.
    static constexpr int32_t initType = -2;
    static constexpr int32_t timeOutType = 6;
    static constexpr int32_t exceptionType = 7;
    static constexpr int32_t dataErrType = 8;
    static constexpr int32_t serverDisconnectType = 9;

    /// Creates the client and starts connecting: the host is resolved before this returns. A
    /// host of "0.0.0.0" stands for the device's own last IPv4 address. `no` 1 is the game
    /// channel, any other value the battle channel (it picks the send cache).
    static std::shared_ptr<Client> Create(int32_t no, std::string host, int32_t port,
                                          NetOnConnect onConnect, NetOnClose onClose,
                                          NetOnConnectFail onConnectFail);
    ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// The per-frame pump; main thread.
    void Update();

    /// A text frame of data's bytes once connected; empty text sends nothing. relay is unused.
    void Send(std::string_view data, bool relay = false);
    /// A protocol frame (id 1 or more) once connected; absent data is logged and sends nothing.
    void SendProto(int32_t messageId, std::optional<std::span<const uint8_t>> data);
    /// The unread bytes of the channel's send cache as one text frame; the cache keeps them.
    void SendCachData();
    /// Closes the session once; the close callback follows in the next Update.
    void Close();

    bool IsClosed();
    bool IsServerClosed();
    bool IsClientClosed();
    /// True while the session's socket is connected (the name is the scripts').
    bool IsConnecting();
    bool GetClientConnected();
    bool connectFail() const { return isConnectFail.load(); }
    void checkConnectFail();

    /// A copy of the offline record; a stored socket error gives its own code (10060 as 6).
    OfflineInfo GetOfflineInfo();
    int32_t GetOffType();
    std::string GetOfflineReason();

    // Heartbeat settings: kept for the scripts, nothing acts on them.
    void SetCHeartTime(int32_t time);
    void SetSHeartTime(int32_t time);
    void SetOffsetCTime(int32_t time);
    static void SetHeartTime(int32_t time);
    void StartHeart();

    /// The quit handler: closes the session with "OnApplicationQuitting" and clears the
    /// manager's registry.
    void OnApplicationQuitting();
    /// The client's subscription to the application's quitting notification.
    uint64_t quittingListener = 0;

    // The scripts' callbacks, given at creation; main thread only, the scripts may replace them.
    NetOnConnect luaOnConnect;
    NetOnClose luaOnClose;
    NetOnConnectFail luaOnConnectFail;

    const int32_t NetNo;
    const std::shared_ptr<ProtocolBuffer> parentCacheBuffer;
    /// The manager's time-out flags as they were when this client was made.
    const std::shared_ptr<NetTimeOutFlags> timeOutFlags;

    int32_t cHeartTime;
    int32_t sHeartTime;
    int32_t offsetCTime = 5;
    bool startHeart = false;
    int64_t lastCTime;
    int64_t lastSTime;
    int64_t time;

private:
    Client(int32_t no, std::string host, int32_t port, NetOnConnect onConnect, NetOnClose onClose,
           NetOnConnectFail onConnectFail);
    void Start();

    // Session events, on I/O threads.
    void OnConnect();
    void OnReceive(std::string text);
    void OnReceiveProtoBuff(std::shared_ptr<const LuaBuffer> buffer);
    void OnConnectFail(const NetError& error);
    void OnReadClose(const std::optional<NetError>& error);
    void OnWriteClose(const NetError& error);

    // Both need the client lock held.
    void RecordCause(int32_t code, std::string reason);
    void TimeOutHandover();
    // A script callback failed: records cause 7 (the error only when that is the first cause)
    // and logs it.
    void CallbackFailed(std::string message);

    static std::atomic<int32_t> HeartTime;
    static constexpr int32_t cCheckHeartTime = 20;

    std::shared_ptr<Session> session;
    std::string host;
    int32_t port;

    std::mutex _syncobj;
    bool clientConnected = false;
    bool serverClosed = false;
    bool clientClosed = false;
    std::atomic<bool> isConnectFail{false};
    std::optional<NetError> exception;
    std::deque<std::string> protocols;
    std::deque<std::shared_ptr<const LuaBuffer>> _luaBuffers;
    // The two queues' lengths, written under _syncobj and read without it, so that Update only
    // takes the lock when something is queued.
    std::atomic<size_t> queuedTexts_{0};
    std::atomic<size_t> queuedBuffers_{0};

    std::mutex offlineInfoLock_;
    OfflineInfo offlineInfo{false, initType, {}};

    int32_t offtype = 0;
    std::string offReason;
};

}  // namespace stalwyn::TCP
