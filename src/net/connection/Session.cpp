#include "net/connection/Session.h"

#include <sys/socket.h>

#include <array>
#include <deque>
#include <vector>

#include <asio/bind_executor.hpp>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include "core/log/Log.h"
#include "net/connection/FrameReader.h"
#include "net/connection/FrameWriter.h"
#include "net/connection/NetIoService.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/text/Utf16.h"

namespace stalwyn {
namespace {

using asio::ip::tcp;

std::atomic<uint32_t> g_maxFrameLength{FrameReader::kDefaultMaxFrameLength};

// The dropped-frame diagnostic is only wanted by someone watching the editor console.
bool IsEditorPlaying() {
    return engine::Application::isEditor();
}

bool IsWellFormedUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint32_t min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        uint32_t cp = c & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// Ill-formed sequences become U+FFFD, as the scripts expect of any received text.
std::string DecodeUtf8(std::string_view bytes) {
    if (IsWellFormedUtf8(bytes)) return std::string(bytes);
    return text::Utf16ToUtf8(text::Utf8ToUtf16(bytes));
}

std::string StateText(SocketState state) {
    return SocketStateName(state);
}

}  // namespace

struct Session::Connection {
    Connection(asio::io_context& io, uint32_t maxFrameLength)
        : strand(asio::make_strand(io)), socket(strand), reader(maxFrameLength) {}

    asio::strand<asio::io_context::executor_type> strand;
    // Everything below is touched on the strand only, except the two flags.
    tcp::socket socket;
    FrameReader reader;
    std::array<uint8_t, MAX_READ> byteBuffer{};
    // Guards writeQueue and the closing of the socket: a send on the owner's thread writes to the
    // socket's descriptor directly while no write is queued, and must never meet a closed or
    // reused descriptor.
    std::mutex writeLock;
    std::deque<std::vector<uint8_t>> writeQueue;  // front is being written
    // Set by Close before the socket is closed on the strand: completions that find it set were
    // cancelled by the owner and end without an event.
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{false};
};

struct Session::FrameEvents : FrameReader::Handler {
    FrameEvents(Session& s, Connection& c) : session(s), connection(c) {}

    void OnText(std::string_view utf8) override {
        if (!connection.closed) session.onReceive_(DecodeUtf8(utf8));
    }
    void OnProtocol(int32_t messageId, std::span<const uint8_t> payload) override {
        if (!connection.closed)
            session.onReceiveProtocolBuff_(std::make_shared<const LuaBuffer>(messageId, payload));
    }

    Session& session;
    Connection& connection;
};

std::shared_ptr<Session> Session::Create(OnReceive onReceive,
                                         OnReceiveProtocolBuff onReceiveProtocolBuff,
                                         OnConnectFail onConnectFail, OnReadClose onReadClose,
                                         OnWriteClose onWriteClose, OnConnect onConnect) {
    return std::shared_ptr<Session>(new Session(
        std::move(onReceive), std::move(onReceiveProtocolBuff), std::move(onConnectFail),
        std::move(onReadClose), std::move(onWriteClose), std::move(onConnect)));
}

Session::Session(OnReceive onReceive, OnReceiveProtocolBuff onReceiveProtocolBuff,
                 OnConnectFail onConnectFail, OnReadClose onReadClose, OnWriteClose onWriteClose,
                 OnConnect onConnect)
    : onReceive_(std::move(onReceive)),
      onReceiveProtocolBuff_(std::move(onReceiveProtocolBuff)),
      onConnectFail_(std::move(onConnectFail)),
      onReadClose_(std::move(onReadClose)),
      onWriteClose_(std::move(onWriteClose)),
      onConnect_(std::move(onConnect)) {}

Session::~Session() {
    // No handler can be pending here (each holds the session), so only the socket is left.
    CloseConnection(CurrentConnection(), "socket.onremove()");
}

void Session::SetMaxFrameLength(uint32_t bytes) {
    g_maxFrameLength = bytes;
}
uint32_t Session::MaxFrameLength() {
    return g_maxFrameLength;
}

std::shared_ptr<Session::Connection> Session::CurrentConnection() const {
    std::lock_guard lock(connectionLock_);
    return connection_;
}

bool Session::Connected() const {
    auto connection = CurrentConnection();
    return connection && connection->connected;
}

bool Session::CheckCanConnect() const {
    const SocketState state = curSocketState_;
    return state != SocketState::Connecting && state != SocketState::Connected;
}

void Session::ConnectServer(const std::string& host, int32_t port) {
    if (!CheckCanConnect()) {
        Log::LogInfo("socketState",
                     "ConnectServer error, curSocketState: " + StateText(curSocketState_));
        return;
    }
    auto connection = std::make_shared<Connection>(NetIoService::Context(), MaxFrameLength());
    {
        std::lock_guard lock(connectionLock_);
        connection_ = connection;
    }
    curSocketState_ = SocketState::Connecting;
    Log::LogInfo("socketState", "beginConnect , curSocketState: " + StateText(curSocketState_));

    if (port < 0 || port > 65535) {
        FailConnect(connection, NetError::Other("port out of range: " + std::to_string(port)));
        return;
    }
    std::error_code ec;
    tcp::resolver resolver(NetIoService::Context());
    // Numeric service only: the address-configured filter would hide loopback on hosts without
    // another interface.
    auto results = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, ec);
    if (ec) {
        FailConnect(connection, NetError::Socket(ec));
        return;
    }
    if (results.empty()) {
        // Waiting here would leave the owner connecting for ever with no event to act on.
        engine::Console::LogError("host invalid");
        FailConnect(connection, NetError::Socket(11001, "host invalid"));
        return;
    }
    connection->socket.open(results.begin()->endpoint().protocol(), ec);
    if (ec) {
        FailConnect(connection, NetError::Socket(ec));
        return;
    }
    auto self = shared_from_this();
    asio::post(connection->strand, [self, connection, results] {
        if (connection->closed) return;
        asio::async_connect(
            connection->socket, results,
            asio::bind_executor(connection->strand, [self, connection](const std::error_code& ec,
                                                                       const tcp::endpoint&) {
                self->OnConnectDone(connection, ec);
            }));
    });
}

void Session::FailConnect(const std::shared_ptr<Connection>& connection, const NetError& error) {
    CloseConnection(connection, "socketclent.ConnectServer,exception," + error.message);
    onConnectFail_(error);
}

void Session::OnConnectDone(const std::shared_ptr<Connection>& connection,
                            const std::error_code& ec) {
    if (connection->closed) return;
    SocketState expected = SocketState::Connecting;
    if (!ec && connection->socket.is_open()) {
        if (!curSocketState_.compare_exchange_strong(expected, SocketState::Connected)) return;
        std::error_code ignored;
        connection->socket.set_option(tcp::no_delay(true), ignored);
        connection->connected = true;
        // Armed before the owner hears of the connect, so a message may arrive first.
        ArmRead(connection);
        onConnect_();
        Log::LogInfo("socketState",
                     "OnConnect succeed, curSocketState: " + StateText(curSocketState_));
        return;
    }
    if (!curSocketState_.compare_exchange_strong(expected, SocketState::Closed)) return;
    connection->closed = true;
    std::error_code ignored;
    connection->socket.close(ignored);
    onConnectFail_(NetError::Other(StateText(SocketState::Closed)));
    Log::LogInfo("socketState",
                 "OnConnect call back error, curSocketState: " + StateText(curSocketState_));
}

void Session::ArmRead(const std::shared_ptr<Connection>& connection) {
    auto self = shared_from_this();
    connection->socket.async_read_some(
        asio::buffer(connection->byteBuffer),
        asio::bind_executor(connection->strand,
                            [self, connection](const std::error_code& ec, size_t n) {
                                self->OnRead(connection, ec, n);
                            }));
}

void Session::OnRead(const std::shared_ptr<Connection>& connection, const std::error_code& ec,
                     size_t n) {
    if (connection->closed) return;
    if (ec == asio::error::eof) {
        onReadClose_(std::nullopt);
        OnDisconnected(connection, DisType::Disconnect, "");
        return;
    }
    if (ec) {
        ReadFailed(connection, NetError::Stream(ec));
        return;
    }
    FrameEvents events(*this, *connection);
    bool ok = false;
    try {
        ok = connection->reader.Feed(std::span<const uint8_t>(connection->byteBuffer.data(), n),
                                     events);
    } catch (const std::exception& e) {
        ReadFailed(connection, NetError::Other(e.what()));
        return;
    } catch (...) {
        ReadFailed(connection, NetError::Other("unknown error while reading a frame"));
        return;
    }
    if (!ok) {
        ReadFailed(connection, NetError::Other(connection->reader.error()));
        return;
    }
    if (!connection->closed) ArmRead(connection);
}

void Session::ReadFailed(const std::shared_ptr<Connection>& connection, const NetError& error) {
    onReadClose_(error);
    OnDisconnected(connection, DisType::Exception, error.message);
}

void Session::SessionSend(int32_t messageId, std::span<const uint8_t> bytes) {
    if (messageId <= 0 && bytes.empty()) return;
    auto frame = FrameWriter::WriteMessage(messageId, bytes);
    auto connection = CurrentConnection();
    if (!connection || !connection->connected) {
        if (IsEditorPlaying()) engine::Console::LogError("client.connected----->>false");
        return;
    }
    std::lock_guard lock(connection->writeLock);
    if (connection->closed) return;
    if (connection->writeQueue.empty()) {
        // Nothing is being written: hand the frame to the system right here, without waking an
        // I/O thread. What the socket does not take at once (or a failure, which the write on
        // the strand then reports) goes the queued way.
        const ssize_t sent = ::send(connection->socket.native_handle(), frame.data(), frame.size(),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent == static_cast<ssize_t>(frame.size())) return;
        if (sent > 0) frame.erase(frame.begin(), frame.begin() + sent);
    }
    connection->writeQueue.push_back(std::move(frame));
    if (connection->writeQueue.size() > 1) return;  // the write in progress will reach it
    auto self = shared_from_this();
    asio::post(connection->strand, [self, connection] {
        std::lock_guard lock(connection->writeLock);
        if (connection->closed || connection->writeQueue.empty()) return;
        self->WriteNext(connection);
    });
}

// On the strand, with writeLock held; the front frame stays in place while it is written (a
// deque keeps its elements where they are as others join at the back).
void Session::WriteNext(const std::shared_ptr<Connection>& connection) {
    auto self = shared_from_this();
    asio::async_write(connection->socket, asio::buffer(connection->writeQueue.front()),
                      asio::bind_executor(connection->strand,
                                          [self, connection](const std::error_code& ec, size_t) {
                                              self->OnWrite(connection, ec);
                                          }));
}

void Session::OnWrite(const std::shared_ptr<Connection>& connection, const std::error_code& ec) {
    // A write cut short by the owner's own Close is not a failure of the connection.
    if (connection->closed) return;
    if (ec) {
        const NetError error = NetError::Stream(ec);
        OnDisconnected(connection, DisType::Exception, error.message);
        onWriteClose_(error);
        engine::Console::LogError("OnWrite--->>>" + error.message);
        return;
    }
    std::lock_guard lock(connection->writeLock);
    if (connection->closed) return;
    connection->writeQueue.pop_front();
    if (!connection->writeQueue.empty()) WriteNext(connection);
}

void Session::Close(std::string_view stack) {
    CloseConnection(CurrentConnection(), stack);
}

void Session::CloseConnection(const std::shared_ptr<Connection>& connection,
                              std::string_view stack) {
    // The connection stops counting as connected before the state says Closed, so no thread
    // sees a closed session that is still connected.
    if (connection) {
        connection->closed = true;
        connection->connected = false;
    }
    if (curSocketState_.exchange(SocketState::Closed) == SocketState::Closed) return;
    Log::LogInfo("session", "session close");
    if (connection) {
        // Posted, never run inline: the caller may be a frame handler inside the reader.
        asio::post(connection->strand, [connection] {
            std::lock_guard lock(connection->writeLock);
            std::error_code ignored;
            connection->socket.close(ignored);
            connection->writeQueue.clear();
            connection->reader = FrameReader(connection->reader.maxFrameLength());
        });
    }
    Log::LogInfo("socketState", "Connect closed , curSocketState: " + StateText(curSocketState_) +
                                    ",stack: " + std::string(stack));
}

void Session::OnDisconnected(const std::shared_ptr<Connection>& connection, DisType dis,
                             std::string_view msg) {
    CloseConnection(connection, "SocketClent.OnDisconnected()=> Connection was closed >" +
                                    std::string(msg) + " DisType: " + DisTypeName(dis));
}

}  // namespace stalwyn
