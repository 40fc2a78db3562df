#pragma once
// The protocol-test connection: a blocking IPv4 TCP socket to a local test tool, framed with
// MessageBuffer. Connecting and sending block the caller; Process reads only what has already
// arrived, so a frame may be completed over several polls. Everything runs on the main thread;
// the received queue still has its own lock.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/connection/ConnectionStatus.h"
#include "net/debug/MessageBuffer.h"

namespace stalwyn {
namespace NetWork {
class ProtoDebugCli;
}
/// The connect notice of the protocol test: called with the network manager's test client.
using ProtoTestOnConnect = std::function<void(const std::shared_ptr<NetWork::ProtoDebugCli>& c)>;
}  // namespace stalwyn

namespace stalwyn::NetWork {

class PDConn {
public:
    PDConn() = default;
    ~PDConn();
    PDConn(const PDConn&) = delete;
    PDConn& operator=(const PDConn&) = delete;

    /// Connects to the literal IPv4 address `ip` on the decimal port text `port`. A failure sets
    /// ERR_CONNECT_FAILED; success leaves the status for the first Process to set.
    void Connect(const std::string& ip, const std::string& port, ProtoTestOnConnect InOnConnect);
    /// Sends `str` as one frame; false (and ERR_WRITE_FAILED, socket closed) when it could not
    /// be written.
    bool SendMessage(const std::string& str);
    bool Write(const MessageBuffer& msg);
    /// The oldest received text, or "".
    std::string GetMessage();
    ConnectionStatus GetLastError() const { return m_lastError; }
    void Disconnect();
    /// The per-frame poll: the connect notice once, then every frame that has fully arrived.
    void Process();

    bool connected() const { return socket >= 0; }

private:
    void ReadAvailable();
    void FailRead();

    int socket = -1;
    MessageBuffer m_readMsg;
    /// Bytes of the current header or body already in m_readMsg.
    int32_t m_readPos = 0;
    bool m_readingBody = false;
    ConnectionStatus m_lastError = ConnectionStatus::ERR_UNCONNETED;
    std::deque<std::string> m_readQueue;
    std::mutex m_readQueueMtx;
    ProtoTestOnConnect m_onConnect;
};

}  // namespace stalwyn::NetWork
