#pragma once
// An HTTP server on 127.0.0.1 (ephemeral port) that misbehaves on purpose, for the bounds on
// response bodies. Whatever the request (GET or POST), the path picks the answer:
//   ".../endless"  a chunked body that never ends;
//   ".../lying"    "Content-Length: 2^40", then bytes that never end;
//   ".../drip"     a chunked body in small pieces with a pause before each.
// Each answer stops at kSendLimit or when the client goes away, so a client without a bound shows
// as a large growth of memory instead of taking the machine down. The server writes from one
// fixed buffer and allocates nothing per piece, so the memory the tests measure is the client's.
// PeakMemory measures that growth.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace stalwyn::test {

class HostileHttpServer {
public:
    static constexpr uint64_t kSendLimit = 512ull << 20;
    static constexpr uint64_t kLyingLength = 1ull << 40;

    HostileHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(listen_, 16) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot open a local port");
        port_ = ntohs(addr.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~HostileHttpServer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        accepter_.join();
        ::close(listen_);
        std::lock_guard lock(mutex_);
        for (auto& t : connections_) t.join();
    }
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Accept() {
        while (!stop_) {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) {
                if (stop_) return;
                continue;
            }
            timeval timeout{0, 100'000};  // a client that stops reading cannot hold the stop
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] {
                Answer(fd);
                ::close(fd);
            });
        }
    }

    void Answer(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n == 0) return;
            if (n > 0) request.append(buffer, static_cast<size_t>(n));
            if (request.size() > 65536) return;
        }
        const std::string line = request.substr(0, request.find("\r\n"));
        const bool chunked = line.find("/lying") == std::string::npos;
        const bool drip = line.find("/drip") != std::string::npos;
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        head += chunked ? "Transfer-Encoding: chunked\r\n"
                        : "Content-Length: " + std::to_string(kLyingLength) + "\r\n";
        head += "\r\n";
        if (!Send(fd, head.data(), head.size())) return;
        static const std::string piece(64 << 10, ' ');
        const size_t size = drip ? 16 << 10 : piece.size();
        char header[16];
        const int headerLength = std::snprintf(header, sizeof(header), "%zx\r\n", size);
        for (uint64_t sent = 0; sent < kSendLimit && !stop_; sent += size) {
            if (drip) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (chunked && !Send(fd, header, static_cast<size_t>(headerLength))) return;
            if (!Send(fd, piece.data(), size)) return;
            if (chunked && !Send(fd, "\r\n", 2)) return;
        }
    }

    // False once the client has gone or the server stops.
    bool Send(int fd, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n < 0) {
                if ((errno == EAGAIN || errno == EWOULDBLOCK) && !stop_) continue;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

/// Growth of this process's resident memory from Reset to its highest point since.
class PeakMemory {
public:
    /// Resets the kernel's high-water mark; false where the kernel does not let it be reset.
    bool Reset() {
        std::ofstream("/proc/self/clear_refs") << "5";
        base_ = Read("VmRSS:");
        const auto peak = Read("VmHWM:");
        return base_ && peak && *peak <= *base_ + (4ull << 20);
    }
    uint64_t GrowthBytes() const {
        const auto peak = Read("VmHWM:");
        return peak && base_ && *peak > *base_ ? *peak - *base_ : 0;
    }

private:
    static std::optional<uint64_t> Read(const std::string& field) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size())) * 1024;
        return std::nullopt;
    }
    std::optional<uint64_t> base_;
};

}  // namespace stalwyn::test
