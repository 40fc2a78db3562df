#include "net/debug/ProtoDebugCli.h"

namespace stalwyn::NetWork {

void ProtoDebugCli::Connect(const std::string& ip, const std::string& port,
                            ProtoTestOnConnect OnConnect) {
    // The old connection closes as it is released, before the new one connects.
    m_connection.reset();
    m_connection = std::make_unique<PDConn>();
    m_connection->Connect(ip, port, std::move(OnConnect));
}

void ProtoDebugCli::Process() {
    if (m_connection) m_connection->Process();
}

}  // namespace stalwyn::NetWork
