/*
 * Carries a server session's events from the I/O threads to the scripts' main-thread callbacks,
 * and the scripts' sends the other way. Create builds the object, then Start wires the session's
 * callbacks through weak pointers. The event handlers set flags and fill two queues under
 * _syncobj; Update drains them and raises the callbacks outside the lock. Causes of going offline
 * pass through RecordCause or CallbackFailed, where the first one sticks, and GetOfflineInfo joins
 * that record with the stored error.
 */
#include "net/connection/Client.h"

#include <exception>

#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>

#include "core/log/Log.h"
#include "core/ids/TimeStamp.h"
#include "net/connection/NetIoService.h"
#include "platform/device/Application.h"
#include "net/NetManager.h"
#include "net/connection/Session.h"

namespace stalwyn::TCP {
namespace {

constexpr const char* kServerClosedReason = "OnReadClose. Server disconnected actively.";

// The textual form of the last IPv4 address of the device's own host name; "0.0.0.0" when it
// has none.
std::string DeviceLastIPv4() {
    std::error_code ec;
    const std::string name = asio::ip::host_name(ec);
    if (ec) return "0.0.0.0";
    asio::ip::tcp::resolver resolver(NetIoService::Context());
    const auto results = resolver.resolve(name, "", asio::ip::resolver_base::flags(), ec);
    std::string last = "0.0.0.0";
    if (ec) return last;
    for (const auto& entry : results)
        if (entry.endpoint().address().is_v4()) last = entry.endpoint().address().to_string();
    return last;
}

// Rethrows the exception in flight to read its text, so it may be called only from inside a catch
// handler; with none active, the bare throw ends in std::terminate.
std::string CurrentMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

std::atomic<int32_t> Client::HeartTime{1800};

std::shared_ptr<Client> Client::Create(int32_t no, std::string host, int32_t port,
                                       NetOnConnect onConnect, NetOnClose onClose,
                                       NetOnConnectFail onConnectFail) {
    // The constructor is private, so make_shared cannot reach it. Start is separate because
    // weak_from_this is empty until a shared_ptr owns the object.
    std::shared_ptr<Client> client(new Client(no, std::move(host), port, std::move(onConnect),
                                              std::move(onClose), std::move(onConnectFail)));
    client->Start();
    return client;
}

Client::Client(int32_t no, std::string host, int32_t port, NetOnConnect onConnect,
               NetOnClose onClose, NetOnConnectFail onConnectFail)
    : luaOnConnect(std::move(onConnect)),
      luaOnClose(std::move(onClose)),
      luaOnConnectFail(std::move(onConnectFail)),
      NetNo(no),
      parentCacheBuffer(no == 1 ? NetManager::state().sendCatchGameBuffer
                                : NetManager::state().sendCatchBattleBuffer),
      timeOutFlags(NetManager::state().timeOut),
      cHeartTime(cCheckHeartTime),
      sHeartTime(HeartTime),
      host(host == "0.0.0.0" ? DeviceLastIPv4() : std::move(host)),
      port(port) {
    lastCTime = lastSTime = time = TimeStamp::GetTimeSpanNow(1);
}

void Client::Start() {
    // The session reaches the client weakly: a client the scripts dropped must not be kept alive,
    // or called, by completions still pending on its socket.
    std::weak_ptr<Client> weak = weak_from_this();
    session = Session::Create(
        [weak](std::string text) {
            if (auto c = weak.lock()) c->OnReceive(std::move(text));
        },
        [weak](std::shared_ptr<const LuaBuffer> buffer) {
            if (auto c = weak.lock()) c->OnReceiveProtoBuff(std::move(buffer));
        },
        [weak](const NetError& error) {
            if (auto c = weak.lock()) c->OnConnectFail(error);
        },
        [weak](const std::optional<NetError>& error) {
            if (auto c = weak.lock()) c->OnReadClose(error);
        },
        [weak](const NetError& error) {
            if (auto c = weak.lock()) c->OnWriteClose(error);
        },
        [weak] {
            if (auto c = weak.lock()) c->OnConnect();
        });
    session->ConnectServer(host, port);
    quittingListener = engine::Application::AddQuittingListener([weak] {
        if (auto c = weak.lock()) c->OnApplicationQuitting();
    });
}

// By now the weak pointers no longer lock, so events the closing session still delivers find no
// client. session is null if Start did not get as far as creating it.
Client::~Client() {
    engine::Application::RemoveQuittingListener(quittingListener);
    if (session) session->Close("client released");
}

// --- the pump ----------------------------------------------------------------------------------

void Client::Update() {
    // Holds the client for the whole pump, since a callback may drop the scripts' last reference
    // to it.
    const auto self = shared_from_this();
    try {
        // The lock is taken only for what there is to do: an Update with nothing pending (most
        // frames) stays off the lock the I/O threads queue under.
        bool connected = false;
        if (luaOnConnect) {
            std::lock_guard lock(_syncobj);
            connected = clientConnected;
        }
        if (connected && luaOnConnect) {
            // Cleared before the call: a failing callback must not be raised again next frame.
            const NetOnConnect onConnect = std::move(luaOnConnect);
            luaOnConnect = nullptr;
            onConnect(self);
            // Reached only when onConnect returns; if it throws, startHeart stays as it was and
            // the queues wait for the next Update.
            StartHeart();
        }
        // The handler is tested again on each pass because a callback may clear it; the remaining
        // texts then stay queued. The acquire load only hints at work, and the emptiness test
        // under the lock decides.
        while (NetManager::state().luaOnReceive && queuedTexts_.load(std::memory_order_acquire) > 0) {
            std::string text;
            {
                std::lock_guard lock(_syncobj);
                if (protocols.empty()) break;
                // Popped before the callback runs, so a text whose callback throws is not
                // delivered twice. With three queued, the first pass stores 2; if that callback
                // throws, those two wait for the next Update.
                text = std::move(protocols.front());
                protocols.pop_front();
                queuedTexts_.store(protocols.size(), std::memory_order_relaxed);
            }
            // A copy: the callback may install another one while it runs.
            const NetOnReceive onReceive = NetManager::state().luaOnReceive;
            onReceive(self, text);
        }
        // Protocol messages follow once the text loop ends, so arrival order holds within each
        // queue but not between the two.
        while (NetManager::state().LuaOnReceiveProtocolBuff &&
               queuedBuffers_.load(std::memory_order_acquire) > 0) {
            std::shared_ptr<const LuaBuffer> buffer;
            {
                std::lock_guard lock(_syncobj);
                if (_luaBuffers.empty()) break;
                buffer = std::move(_luaBuffers.front());
                _luaBuffers.pop_front();
                queuedBuffers_.store(_luaBuffers.size(), std::memory_order_relaxed);
            }
            const NetOnReceiveProtocolBuff onReceive = NetManager::state().LuaOnReceiveProtocolBuff;
            onReceive(self, buffer);
        }
    } catch (...) {
        CallbackFailed(CurrentMessage());
    }

    // Outside the try above, so a failing connect or receive callback does not hold back the close
    // and failure callbacks of the same frame.
    bool closed = false;
    if (luaOnClose) {
        std::lock_guard lock(_syncobj);
        closed = clientClosed;
    }
    if (closed && luaOnClose) {
        // Emptied first, so close is raised once per installed callback. clientClosed stays set,
        // so a callback installed later is raised by a following Update.
        const NetOnClose onClose = std::move(luaOnClose);
        luaOnClose = nullptr;
        try {
            onClose();
        } catch (...) {
            CallbackFailed(CurrentMessage());
        }
    }
    // Taken before the call, so a failure reported while the callback runs waits for the next
    // frame instead of being lost.
    if (isConnectFail.exchange(false) && luaOnConnectFail) {
        // Copied, not moved: the callback stays installed, and the next failure raises it again.
        const NetOnConnectFail onConnectFail = luaOnConnectFail;
        try {
            onConnectFail();
        } catch (...) {
            CallbackFailed(CurrentMessage());
        }
    }
}

// Raises a pending failure at once instead of in the next Update. Both clear the same flag by
// exchange, so one failure is reported by whichever comes first; here a throwing callback reaches
// the caller.
void Client::checkConnectFail() {
    if (!isConnectFail.exchange(false)) return;
    if (luaOnConnectFail) {
        const NetOnConnectFail onConnectFail = luaOnConnectFail;
        onConnectFail();
    }
}

// Takes the client lock itself, so callers must not hold it. When a cause is already recorded, the
// stored error stays as it was and the message is only logged.
void Client::CallbackFailed(std::string message) {
    {
        std::lock_guard lock(_syncobj);
        std::lock_guard record(offlineInfoLock_);
        if (!offlineInfo.setTag) {
            offlineInfo.setTag = true;
            offlineInfo.offtype = exceptionType;
            exception = NetError::Other(message);
        }
    }
    Log::LogError("TCP.Client", message);
}

// --- sending and closing -----------------------------------------------------------------------

void Client::Send(std::string_view data, bool /*relay*/) {
    std::lock_guard lock(_syncobj);
    if (!clientConnected || data.empty()) return;
    session->SessionSend(
        0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

void Client::SendProto(int32_t messageId, std::optional<std::span<const uint8_t>> data) {
    std::lock_guard lock(_syncobj);
    if (!clientConnected) return;
    if (!data) {
        Log::LogError("SendProto",
                      " 发送的消息为空================= messageId {}" + std::to_string(messageId));
        return;
    }
    session->SessionSend(messageId, *data);
}

void Client::SendCachData() {
    std::lock_guard lock(_syncobj);
    if (!clientConnected || !parentCacheBuffer || parentCacheBuffer->Length() <= 0) return;
    const auto& bytes = *parentCacheBuffer->Buffer();
    // Sends from the read position without moving it, so a second call sends the same bytes again.
    // With ReadIndex 4 and Length 10, bytes 4 to 13 go out.
    session->SessionSend(0, std::span<const uint8_t>(bytes.data() + parentCacheBuffer->ReadIndex(),
                                                     size_t(parentCacheBuffer->Length())));
}

void Client::Close() {
    Log::LogInfo("client", "client close");
    std::lock_guard lock(_syncobj);
    if (clientClosed) return;
    clientClosed = true;
    session->Close("client.Close()");
}

void Client::OnApplicationQuitting() {
    if (session) session->Close("OnApplicationQuitting");
    NetManager::OnDestroy();
}

// --- state -------------------------------------------------------------------------------------

bool Client::IsClosed() {
    std::lock_guard lock(_syncobj);
    return serverClosed || clientClosed;
}

bool Client::IsServerClosed() {
    std::lock_guard lock(_syncobj);
    return serverClosed;
}

bool Client::IsClientClosed() {
    std::lock_guard lock(_syncobj);
    return clientClosed;
}

bool Client::IsConnecting() {
    std::lock_guard lock(_syncobj);
    return session && session->Connected();
}

bool Client::GetClientConnected() {
    std::lock_guard lock(_syncobj);
    return clientConnected;
}

OfflineInfo Client::GetOfflineInfo() {
    std::lock_guard lock(_syncobj);
    // The record is copied under its own lock, taken inside the client lock, and the error is
    // merged into the copy, so the stored cause stays 7.
    OfflineInfo info = [this] {
        std::lock_guard record(offlineInfoLock_);
        return offlineInfo;
    }();
    if (info.offtype == exceptionType && exception) {
        info.offReason.clear();
        // A socket error replaces code 7 with its own: 10060 becomes 6 and 10054 stays 10054.
        // Other errors keep 7 and supply just the message.
        if (exception->socketError)
            info.offtype =
                exception->socketErrorCode == 10060 ? timeOutType : exception->socketErrorCode;
        info.offReason = exception->message;
    }
    return info;
}

int32_t Client::GetOffType() {
    std::lock_guard lock(_syncobj);
    return offtype;
}

std::string Client::GetOfflineReason() {
    std::lock_guard lock(_syncobj);
    return offReason;
}

void Client::SetCHeartTime(int32_t value) {
    std::lock_guard lock(_syncobj);
    cHeartTime = value < 2 ? 2 : value;
}

void Client::SetSHeartTime(int32_t value) {
    std::lock_guard lock(_syncobj);
    sHeartTime = value;
}

void Client::SetOffsetCTime(int32_t value) {
    std::lock_guard lock(_syncobj);
    offsetCTime = value;
}

void Client::SetHeartTime(int32_t value) {
    HeartTime = value;
}

void Client::StartHeart() {
    std::lock_guard lock(_syncobj);
    startHeart = true;
}

// --- session events ----------------------------------------------------------------------------

void Client::RecordCause(int32_t code, std::string reason) {
    std::lock_guard record(offlineInfoLock_);
    // The first cause sticks: a server disconnect recorded as 9 is not replaced by a write error
    // that follows it.
    if (offlineInfo.setTag) return;
    offlineInfo.setTag = true;
    offlineInfo.offtype = code;
    offlineInfo.offReason = std::move(reason);
}

void Client::TimeOutHandover() {
    bool expected = true;
    // The flags object is shared through NetManager, so _syncobj alone does not guard it; the
    // exchange lets just one caller turn bTimeOut into bTimeOutTrigle.
    if (timeOutFlags->bTimeOut.compare_exchange_strong(expected, false))
        timeOutFlags->bTimeOutTrigle = true;
}

void Client::OnConnect() {
    std::lock_guard lock(_syncobj);
    clientConnected = true;
    timeOutFlags->socketConnetTime = 0;
}

void Client::OnReceive(std::string text) {
    std::lock_guard lock(_syncobj);
    TimeOutHandover();
    if (!text.empty()) protocols.push_back(std::move(text));
    // Pairs with the acquire load in Update, which skips the lock while this is zero; without the
    // store the text would sit unseen in the queue.
    queuedTexts_.store(protocols.size(), std::memory_order_release);
}

void Client::OnReceiveProtoBuff(std::shared_ptr<const LuaBuffer> buffer) {
    std::lock_guard lock(_syncobj);
    TimeOutHandover();
    if (buffer) _luaBuffers.push_back(std::move(buffer));
    queuedBuffers_.store(_luaBuffers.size(), std::memory_order_release);
}

void Client::OnConnectFail(const NetError& error) {
    std::lock_guard lock(_syncobj);
    exception = error;
    // Both flags are set, so IsClosed holds and the next Update raises luaOnClose as well as
    // luaOnConnectFail.
    serverClosed = clientClosed = true;
    isConnectFail = true;
    // The reason is left empty because GetOfflineInfo fills it from exception.
    RecordCause(exceptionType, {});
}

void Client::OnReadClose(const std::optional<NetError>& error) {
    std::lock_guard lock(_syncobj);
    serverClosed = clientClosed = true;
    isConnectFail = true;
    if (!error) {
        RecordCause(serverDisconnectType, kServerClosedReason);
        return;
    }
    exception = *error;
    RecordCause(exceptionType, {});
}

void Client::OnWriteClose(const NetError& error) {
    OnConnectFail(error);
}

}  // namespace stalwyn::TCP
