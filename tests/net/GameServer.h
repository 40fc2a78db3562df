#pragma once
// A game-server stand-in for the network tests: listens on 127.0.0.1 on an ephemeral port, takes
// one connection at a time, and lets the test write raw bytes (whole, or a few at a time), read
// what the client sent, echo it back, close politely or reset the connection.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace stalwyn::test {

class GameServer {
public:
    GameServer();
    ~GameServer();

    uint16_t port() const { return port_; }

    /// Waits for the client's connection (at most 10 s); false when none came.
    bool Accept();
    /// Writes all bytes at once.
    void Write(std::span<const uint8_t> bytes);
    /// Writes `chunk` bytes at a time with a short pause between, so the client sees partial
    /// frames across several reads.
    void WriteSlowly(std::span<const uint8_t> bytes, size_t chunk);
    /// Reads exactly n bytes from the client (at most 10 s); none on timeout or end of stream.
    std::optional<std::vector<uint8_t>> Read(size_t n);
    /// True once the client has closed its end (at most 10 s).
    bool WaitForClientClose();
    /// Echoes every byte back until the client goes away.
    void StartEcho();
    /// Orderly close: the client reads the end of the stream.
    void Close();
    /// Abortive close (linger 0): the client gets a connection reset.
    void Reset();

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::optional<asio::ip::tcp::socket> peer_;
    uint16_t port_ = 0;
    std::thread echo_;
    std::atomic<bool> stop_{false};
};

}  // namespace stalwyn::test
