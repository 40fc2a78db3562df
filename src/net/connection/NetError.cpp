/*
 * Builds the error values and translates POSIX and resolver codes into Windows Sockets numbers.
 * Only the Socket factories set socketError, and only the one taking an error_code runs the
 * translation; Other and Stream leave the code at 0.
 */
#include "net/connection/NetError.h"

#include <cerrno>

#include <asio/error.hpp>

namespace stalwyn {

NetError NetError::Other(std::string message) {
    return NetError{std::move(message), false, 0};
}

// An error without a counterpart still counts as a socket error, with code -1.
NetError NetError::Socket(const std::error_code& ec) {
    return NetError{ec.message(), true, WinsockErrorCode(ec)};
}

// The code is stored as given, so the caller must already use Windows numbering.
NetError NetError::Socket(int32_t code, std::string message) {
    return NetError{std::move(message), true, code};
}

NetError NetError::Stream(const std::error_code& ec) {
    return NetError{ec.message(), false, 0};
}

int32_t WinsockErrorCode(const std::error_code& ec) {
    // The category must be tested before the value, because resolver codes and errno values
    // overlap: host_not_found is 1 on Linux, which as an errno means EPERM.
    if (ec.category() == asio::error::get_netdb_category()) {
        switch (ec.value()) {
            case asio::error::host_not_found:
                return 11001;
            case asio::error::host_not_found_try_again:
                return 11002;
            case asio::error::no_recovery:
                return 11003;
            case asio::error::no_data:
                return 11004;
        }
        return -1;
    }
    if (ec.category() == asio::error::get_addrinfo_category()) {
        switch (ec.value()) {
            case asio::error::service_not_found:
                return 10109;
            case asio::error::socket_type_not_supported:
                return 10044;
        }
        return -1;
    }
    // Asio's own conditions, such as end of file, belong to another category and yield -1 here
    // instead of being misread as errno values.
    if (ec.category() != std::system_category() && ec.category() != std::generic_category())
        return -1;
    switch (ec.value()) {
        case EINTR:
            return 10004;
        case EACCES:
            return 10013;
        case EFAULT:
            return 10014;
        case EINVAL:
            return 10022;
        case EMFILE:
            return 10024;
        // EAGAIN has the same value on Linux, so it is covered by this case and a separate label
        // would not compile.
        case EWOULDBLOCK:
            return 10035;
        case EINPROGRESS:
            return 10036;
        case EALREADY:
            return 10037;
        case ENOTSOCK:
            return 10038;
        case EDESTADDRREQ:
            return 10039;
        case EMSGSIZE:
            return 10040;
        case EPROTOTYPE:
            return 10041;
        case ENOPROTOOPT:
            return 10042;
        case EPROTONOSUPPORT:
            return 10043;
        case EOPNOTSUPP:
            return 10045;
        case EAFNOSUPPORT:
            return 10047;
        case EADDRINUSE:
            return 10048;
        case EADDRNOTAVAIL:
            return 10049;
        case ENETDOWN:
            return 10050;
        case ENETUNREACH:
            return 10051;
        case ENETRESET:
            return 10052;
        case ECONNABORTED:
            return 10053;
        case ECONNRESET:
            return 10054;
        case ENOBUFS:
            return 10055;
        case EISCONN:
            return 10056;
        case ENOTCONN:
            return 10057;
        // Windows Sockets has no broken-pipe number, so writing to a closed connection is reported
        // like a socket that was shut down.
        case EPIPE:
        case ESHUTDOWN:
            return 10058;
        case ETIMEDOUT:
            return 10060;
        case ECONNREFUSED:
            return 10061;
        case EHOSTDOWN:
            return 10064;
        case EHOSTUNREACH:
            return 10065;
        // A cancelled operation takes the Windows code for an aborted operation, which lies
        // outside the 10000 range.
        case ECANCELED:
            return 995;
    }
    return -1;
}

}  // namespace stalwyn
