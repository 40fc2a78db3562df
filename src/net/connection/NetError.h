#pragma once
// The error a session hands to its owner when a connection fails.
//
// Only failures of name resolution and of starting the connect are socket errors: they carry a
// code numbered as Windows Sockets numbers them (10060 timed out, 11001 host not found, ...) on
// every system, because that number is what the scripts get to see. Stream failures (a read or a
// write that failed, a malformed frame) and everything else carry only their message.
#include <cstdint>
#include <string>
#include <system_error>

namespace stalwyn {

struct NetError {
    std::string message;
    bool socketError = false;
    int32_t socketErrorCode = 0;

    /// A plain error with a message.
    static NetError Other(std::string message);
    /// A socket error: the message of ec and its Windows Sockets number.
    static NetError Socket(const std::error_code& ec);
    /// A socket error with a chosen code and message.
    static NetError Socket(int32_t code, std::string message);
    /// An input/output error of the connected stream: the message of ec, no code.
    static NetError Stream(const std::error_code& ec);
};

/// The Windows Sockets number of a resolver or socket error; -1 for one without a counterpart.
int32_t WinsockErrorCode(const std::error_code& ec);

}  // namespace stalwyn
