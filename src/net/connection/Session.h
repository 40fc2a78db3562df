#pragma once
// The socket end of one game-server connection.
//
// ConnectServer resolves the host on the calling thread and connects asynchronously; once
// connected, one read of up to MAX_READ bytes is always outstanding and its bytes are cut into
// frames, each raised as a text or a protocol message. Six events reach the owner, all on I/O
// threads, so the owner may only record and queue in them.
//
// Threads: connect, send and close come from the owner's thread; every touch of the socket object
// runs on the connection's strand, so a Close from the main thread never races a completion on a
// pool thread. A send while nothing is being written hands the frame to the socket's descriptor
// at once on the owner's thread (under the connection's write lock, which the strand also holds to
// close the socket); whatever the system does not take at once joins a per-connection queue with
// one write outstanding on the strand. Either way frames leave in the order of the SessionSend
// calls. Pending handlers hold the session, so it outlives them.
//
// Each ConnectServer gets a fresh connection (socket, strand, frame reader): completions of an
// earlier, closed connection find it closed and end without an event.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/connection/LuaBuffer.h"
#include "net/connection/NetError.h"
#include "net/connection/SocketState.h"

namespace stalwyn {

class Session : public std::enable_shared_from_this<Session> {
public:
    using OnReceive = std::function<void(std::string text)>;
    using OnReceiveProtocolBuff = std::function<void(std::shared_ptr<const LuaBuffer> buffer)>;
    using OnConnectFail = std::function<void(const NetError& error)>;
    /// No error when the peer closed the connection.
    using OnReadClose = std::function<void(const std::optional<NetError>& error)>;
    using OnWriteClose = std::function<void(const NetError& error)>;
    using OnConnect = std::function<void()>;

    static constexpr int32_t MAX_READ = 8192;

    static std::shared_ptr<Session> Create(OnReceive onReceive,
                                           OnReceiveProtocolBuff onReceiveProtocolBuff,
                                           OnConnectFail onConnectFail, OnReadClose onReadClose,
                                           OnWriteClose onWriteClose, OnConnect onConnect);
    ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Starts connecting and returns; refused (logged only) while connecting or connected.
    /// Resolution failures close the session and raise onConnectFail before this returns.
    void ConnectServer(const std::string& host, int32_t port);
    /// Queues one frame when messageId > 0 or bytes is not empty; dropped when not connected.
    void SessionSend(int32_t messageId, std::span<const uint8_t> bytes);
    /// Closes once; `stack` only goes into the log line.
    void Close(std::string_view stack);
    /// A socket exists and is connected.
    bool Connected() const;
    /// Neither connecting nor connected.
    bool CheckCanConnect() const;
    SocketState curSocketState() const { return curSocketState_.load(); }

    /// The largest frame length accepted from a server; a larger announced length ends the
    /// connection as a malformed frame. Read when a connection starts. Default 16 MiB.
    static void SetMaxFrameLength(uint32_t bytes);
    static uint32_t MaxFrameLength();

private:
    struct Connection;
    struct FrameEvents;

    Session(OnReceive onReceive, OnReceiveProtocolBuff onReceiveProtocolBuff,
            OnConnectFail onConnectFail, OnReadClose onReadClose, OnWriteClose onWriteClose,
            OnConnect onConnect);

    std::shared_ptr<Connection> CurrentConnection() const;
    void FailConnect(const std::shared_ptr<Connection>& connection, const NetError& error);
    void OnConnectDone(const std::shared_ptr<Connection>& connection, const std::error_code& ec);
    void ArmRead(const std::shared_ptr<Connection>& connection);
    void OnRead(const std::shared_ptr<Connection>& connection, const std::error_code& ec, size_t n);
    void ReadFailed(const std::shared_ptr<Connection>& connection, const NetError& error);
    void WriteNext(const std::shared_ptr<Connection>& connection);
    void OnWrite(const std::shared_ptr<Connection>& connection, const std::error_code& ec);
    void CloseConnection(const std::shared_ptr<Connection>& connection, std::string_view stack);
    void OnDisconnected(const std::shared_ptr<Connection>& connection, DisType dis,
                        std::string_view msg);

    const OnReceive onReceive_;
    const OnReceiveProtocolBuff onReceiveProtocolBuff_;
    const OnConnectFail onConnectFail_;
    const OnReadClose onReadClose_;
    const OnWriteClose onWriteClose_;
    const OnConnect onConnect_;

    std::atomic<SocketState> curSocketState_{SocketState::None};
    mutable std::mutex connectionLock_;  // guards the pointer only, never held across a call
    std::shared_ptr<Connection> connection_;
};

}  // namespace stalwyn
