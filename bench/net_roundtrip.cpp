// Round trips per second on loopback through Client and NetManager::Update, against a bare Asio
// echo client in the same run.
//
// The server is an echo thread on 127.0.0.1. The client path sends one protocol message with
// SendProto and pumps NetManager::Update until its callback has seen the echo; the reference
// writes the same frame with a blocking Asio socket and reads the echo back. The counter
// "x_bare" is the client's round-trip time over the bare one.
#include <benchmark/benchmark.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/FrameWriter.h"
#include "net/NetManager.h"
#include "platform/engine/Console.h"

using namespace stalwyn;
using asio::ip::tcp;

namespace {

class EchoServer {
public:
    EchoServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] {
            for (;;) {
                tcp::socket peer(io_);
                std::error_code ec;
                acceptor_.accept(peer, ec);
                if (ec) return;
                peer.set_option(tcp::no_delay(true));
                std::vector<uint8_t> buffer(65536);
                for (;;) {
                    const size_t n = peer.read_some(asio::buffer(buffer), ec);
                    if (ec) break;
                    asio::write(peer, asio::buffer(buffer.data(), n), ec);
                    if (ec) break;
                }
            }
        });
    }
    uint16_t port() const { return acceptor_.local_endpoint().port(); }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
};

EchoServer& Server() {
    static EchoServer* server = new EchoServer();  // lives for the whole run
    return *server;
}

const std::vector<uint8_t> kPayload(64, 0x42);

double BareSecondsPerTrip() {
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), Server().port()));
    socket.set_option(tcp::no_delay(true));
    const auto frame = FrameWriter::WriteMessage(1, kPayload);
    std::vector<uint8_t> reply(frame.size());
    constexpr int kTrips = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTrips; ++i) {
        asio::write(socket, asio::buffer(frame));
        asio::read(socket, asio::buffer(reply));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTrips;
}

void BM_ClientRoundTrip(benchmark::State& state) {
    engine::Console::SetEchoToStderr(false);
    const double bare = BareSecondsPerTrip();
    std::atomic<bool> connected{false};
    int received = 0;
    NetManager::SetLuaOnReceiveProtocolBuffCallBack(
        [&](const std::shared_ptr<TCP::Client>&, const std::shared_ptr<const LuaBuffer>&) {
            ++received;
        });
    auto client = NetManager::ConnectToServer(
        1, "127.0.0.1", Server().port(),
        [&](const std::shared_ptr<TCP::Client>&) { connected = true; }, nullptr, nullptr);
    while (!connected) NetManager::Update();

    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int target = received + 1;
        client->SendProto(1, std::span<const uint8_t>(kPayload));
        while (received < target) NetManager::Update();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    client->Close();
    NetManager::RemoveClient(client);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["bare_trips_per_s"] = 1.0 / bare;
    state.counters["x_bare"] = (total / double(state.iterations())) / bare;
}

}  // namespace

BENCHMARK(BM_ClientRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
