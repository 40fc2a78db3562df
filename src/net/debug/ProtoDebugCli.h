#pragma once
// The scripts' client of a protocol-test tool on the same device: one PDConn, replaced on every
// Connect together with its received queue. The network manager makes it (StartProtoTest) and
// polls it once a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "net/debug/PDConn.h"

namespace stalwyn::NetWork {

class ProtoDebugCli {
public:
    ProtoDebugCli() : m_connection(std::make_unique<PDConn>()) {}

    void Connect(const std::string& ip, const std::string& port, ProtoTestOnConnect OnConnect);
    bool SendMessage(const std::string& msg) { return m_connection->SendMessage(msg); }
    std::string GetMessage() { return m_connection->GetMessage(); }
    int32_t GetLastError() const { return static_cast<int32_t>(m_connection->GetLastError()); }
    void Process();

    PDConn& connection() { return *m_connection; }

private:
    std::unique_ptr<PDConn> m_connection;
};

}  // namespace stalwyn::NetWork
