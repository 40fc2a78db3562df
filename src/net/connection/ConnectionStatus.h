#pragma once
// Status of the protocol-test connection, as the scripts read it from GetLastError.
#include <cstdint>

namespace stalwyn::NetWork {

enum class ConnectionStatus : int32_t {
    STAT_OK = 0,
    ERR_UNCONNETED = 1,
    ERR_CONNECT_FAILED = 2,
    ERR_READ_FAILED = 3,
    ERR_WRITE_FAILED = 4,
};

}  // namespace stalwyn::NetWork
