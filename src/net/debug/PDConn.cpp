/*
 * Opens a blocking TCP socket, writes whole frames to it and collects incoming ones without
 * waiting for more. Process drives the receiving side: it gives the connect notice first, then
 * ReadAvailable alternates between header and body, with m_readPos and m_readingBody carrying a
 * half-read frame over to the next call. Finished texts go into m_readQueue, from which GetMessage
 * takes them. A failed read or write sets m_lastError and closes the socket; a negative socket
 * means not connected.
 */
#include "net/debug/PDConn.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "core/log/Log.h"
#include "net/NetManager.h"
#include "platform/text/Utf16.h"

namespace stalwyn::NetWork {
namespace {

// The number must fill the whole text: "8080" passes, while "8080x", " 80" and "70000" fail. port
// is written only on success.
bool ParsePort(const std::string& text, uint16_t& port) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

PDConn::~PDConn() {
    Disconnect();
}

void PDConn::Connect(const std::string& ip, const std::string& port,
                     ProtoTestOnConnect InOnConnect) {
    m_onConnect = std::move(InOnConnect);
    Disconnect();
    // A frame left half-read by the old socket must not be continued with bytes from the new one.
    // Texts already queued stay readable.
    m_readPos = 0;
    m_readingBody = false;

    sockaddr_in address{};
    address.sin_family = AF_INET;
    uint16_t portNumber = 0;
    if (!ParsePort(port, portNumber) || inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        m_lastError = ConnectionStatus::ERR_CONNECT_FAILED;
        return;
    }
    address.sin_port = htons(portNumber);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        m_lastError = ConnectionStatus::ERR_CONNECT_FAILED;
        return;
    }
    const int one = 1;
    // Lets small frames go out at once instead of being held back to be merged with later ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        m_lastError = ConnectionStatus::ERR_CONNECT_FAILED;
        return;
    }
    // Assigned only after connect has succeeded, so the failure paths above leave the object
    // unconnected.
    socket = fd;
}

bool PDConn::SendMessage(const std::string& str) {
    Log::LogInfo("ProtoTest", "SendMessage");
    MessageBuffer msg(str);
    msg.encode_header();
    return Write(msg);
}

bool PDConn::Write(const MessageBuffer& msg) {
    if (!connected()) {
        m_lastError = ConnectionStatus::ERR_WRITE_FAILED;
        Disconnect();
        return false;
    }
    const uint8_t* p = msg.data();
    // length() counts header and body, so the header must be encoded before this call. send may
    // take less than it is offered: a 5-byte body makes 15 bytes, and if 12 go out, the last 3
    // follow in the next round.
    size_t left = static_cast<size_t>(msg.length());
    while (left > 0) {
        // MSG_NOSIGNAL: a peer that went away must give an error, not kill the process.
        const ssize_t n = ::send(socket, p, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_lastError = ConnectionStatus::ERR_WRITE_FAILED;
            Disconnect();
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string PDConn::GetMessage() {
    std::lock_guard lock(m_readQueueMtx);
    if (m_readQueue.empty()) return "";
    std::string message = std::move(m_readQueue.front());
    m_readQueue.pop_front();
    return message;
}

void PDConn::Disconnect() {
    // Makes a repeated call do nothing, so the destructor and the failure paths can call this
    // whatever the state.
    if (socket < 0) return;
    ::close(socket);
    socket = -1;
}

void PDConn::Process() {
    if (!connected()) return;
    if (m_onConnect) {
        m_lastError = ConnectionStatus::STAT_OK;
        // Forgotten before the call, so a notice that throws is still called only once.
        ProtoTestOnConnect notice = std::move(m_onConnect);
        m_onConnect = nullptr;
        notice(NetManager::state().ProtoTestClient);
        // The notice is the caller's code and may have closed this socket.
        if (!connected()) return;
    }
    ReadAvailable();
}

void PDConn::FailRead() {
    m_lastError = ConnectionStatus::ERR_READ_FAILED;
    Disconnect();
}

void PDConn::ReadAvailable() {
    while (connected()) {
        int available = 0;
        if (ioctl(socket, FIONREAD, &available) != 0) return FailRead();
        // A frame of length 0 is complete without any byte of its own.
        const bool emptyBodyDue = m_readingBody && m_readMsg.body_length() == 0;
        if (available <= 0 && !emptyBodyDue) return;

        if (!m_readingBody) {
            // Stops at the end of the header, so body bytes stay in the socket until their length
            // is known: with 4 header bytes held, at most 6 more are read.
            const int32_t want = MessageBuffer::header_length - m_readPos;
            const ssize_t n = ::recv(socket, m_readMsg.data() + m_readPos,
                                     static_cast<size_t>(std::min(want, available)), MSG_DONTWAIT);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return FailRead();
            m_readPos += static_cast<int32_t>(n);
            if (m_readPos < MessageBuffer::header_length) continue;
            m_readPos = 0;
            // A header that is no number is dropped; the next ten bytes are the next header.
            if (!m_readMsg.decode_header()) continue;
            // decode_header also gives true for numbers it does not accept as a length;
            // "-000000001" arrives here as -1 and ends the connection.
            const int32_t length = m_readMsg.decoded_length();
            if (length < 0 || length > MessageBuffer::max_body_length) return FailRead();
            m_readingBody = true;
            continue;
        }

        // Zero for an empty body, which skips recv and is queued as an empty text.
        const int32_t want = m_readMsg.body_length() - m_readPos;
        if (want > 0) {
            const ssize_t n = ::recv(socket, m_readMsg.body_data() + m_readPos,
                                     static_cast<size_t>(std::min(want, available)), MSG_DONTWAIT);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return FailRead();
            m_readPos += static_cast<int32_t>(n);
            if (m_readPos < m_readMsg.body_length()) continue;
        }
        // The loop may find another frame waiting, and that one starts with its header again.
        m_readPos = 0;
        m_readingBody = false;
        // Ill-formed UTF-8 becomes U+FFFD, so the scripts only ever see well-formed text.
        std::string text = text::Utf16ToUtf8(text::Utf8ToUtf16(m_readMsg.body()));
        {
            std::lock_guard lock(m_readQueueMtx);
            m_readQueue.push_back(std::move(text));
        }
        m_lastError = ConnectionStatus::STAT_OK;
    }
}

}  // namespace stalwyn::NetWork
