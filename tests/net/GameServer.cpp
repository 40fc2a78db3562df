/*
 * Plays the server end of one loopback TCP connection, with waits for the client bounded by poll.
 * Accept must succeed before the calls that read, write or close, because they use the peer socket
 * it creates. Echoing runs on its own thread, which the destructor stops and joins.
 */
#include "net/GameServer.h"

#include <poll.h>

#include <asio/read.hpp>
#include <asio/write.hpp>

namespace stalwyn::test {
namespace {

constexpr int kWaitMs = 10000;

using asio::ip::tcp;

// Blocking calls with a deadline: poll first so a broken test fails instead of hanging.
bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

}  // namespace

// Port 0 lets the system pick a free port, which is then read back for the client to use.
GameServer::GameServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port_ = acceptor_.local_endpoint().port();
}

// The shutdown wakes a waiting echo thread. The join must come before the members are destroyed,
// since that thread uses the peer socket.
GameServer::~GameServer() {
    stop_ = true;
    if (peer_) {
        std::error_code ignored;
        peer_->shutdown(tcp::socket::shutdown_both, ignored);
    }
    if (echo_.joinable()) echo_.join();
}

bool GameServer::Accept() {
    if (!WaitReadable(acceptor_.native_handle(), kWaitMs)) return false;
    peer_.emplace(io_);
    acceptor_.accept(*peer_);
    peer_->set_option(tcp::no_delay(true));
    return true;
}

void GameServer::Write(std::span<const uint8_t> bytes) {
    asio::write(*peer_, asio::buffer(bytes.data(), bytes.size()));
}

// chunk must be above zero or the loop would not advance. Ten bytes in chunks of 4 go out as 4, 4
// and 2.
void GameServer::WriteSlowly(std::span<const uint8_t> bytes, size_t chunk) {
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const size_t n = std::min(chunk, bytes.size() - at);
        asio::write(*peer_, asio::buffer(bytes.data() + at, n));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Returns exactly n bytes or nothing: a timeout, an error or an early close discards what had
// arrived. The deadline restarts with each wait.
std::optional<std::vector<uint8_t>> GameServer::Read(size_t n) {
    std::vector<uint8_t> bytes(n);
    size_t got = 0;
    while (got < n) {
        if (!WaitReadable(peer_->native_handle(), kWaitMs)) return std::nullopt;
        std::error_code ec;
        const size_t k = peer_->read_some(asio::buffer(bytes.data() + got, n - got), ec);
        if (ec) return std::nullopt;
        got += k;
    }
    return bytes;
}

// Discards data still arriving; an orderly close and a reset both count as closed.
bool GameServer::WaitForClientClose() {
    uint8_t byte;
    for (;;) {
        if (!WaitReadable(peer_->native_handle(), kWaitMs)) return false;
        std::error_code ec;
        peer_->read_some(asio::buffer(&byte, 1), ec);
        if (ec) return true;
    }
}

void GameServer::StartEcho() {
    echo_ = std::thread([this] {
        std::vector<uint8_t> buffer(65536);
        while (!stop_) {
            // The short wait lets the loop notice stop_ even when the client is silent.
            if (!WaitReadable(peer_->native_handle(), 50)) continue;
            std::error_code ec;
            const size_t n = peer_->read_some(asio::buffer(buffer), ec);
            if (ec) return;
            asio::write(*peer_, asio::buffer(buffer.data(), n), ec);
            if (ec) return;
        }
    });
}

// Closes the sending side alone, so the client sees end of stream while its own data can still be
// read.
void GameServer::Close() {
    std::error_code ignored;
    peer_->shutdown(tcp::socket::shutdown_send, ignored);
}

// Zero linger makes close abort the connection with a reset instead of an orderly end.
void GameServer::Reset() {
    peer_->set_option(asio::socket_base::linger(true, 0));
    peer_->close();
    peer_.reset();
}

}  // namespace stalwyn::test
