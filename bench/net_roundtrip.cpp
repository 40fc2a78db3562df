// Round trips per second on loopback through Client and NetManager::Update, against a bare Asio
// echo client in the same run.
//
// The server is an echo thread on 127.0.0.1. The client path sends one protocol message with
// SendProto and pumps NetManager::Update until its callback has seen the echo; the reference
// writes the same frame with a blocking Asio socket and reads the echo back, one trip of each per
// iteration. The counter "x_bare" is the client's round-trip time over the bare one.
#include <benchmark/benchmark.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "net/connection/FrameWriter.h"
#include "net/NetManager.h"
#include "platform/device/Console.h"

using namespace stalwyn;
using asio::ip::tcp;

namespace {

class EchoServer {
public:
    EchoServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] {
            for (;;) {
                auto peer = std::make_shared<tcp::socket>(io_);
                std::error_code ec;
                acceptor_.accept(*peer, ec);
                if (ec) return;
                // One thread per peer: the client and the bare reference are connected at once.
                std::thread([peer] {
                    std::error_code ec;
                    peer->set_option(tcp::no_delay(true), ec);
                    std::vector<uint8_t> buffer(65536);
                    for (;;) {
                        const size_t n = peer->read_some(asio::buffer(buffer), ec);
                        if (ec) break;
                        asio::write(*peer, asio::buffer(buffer.data(), n), ec);
                        if (ec) break;
                    }
                }).detach();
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

// The reference: a blocking Asio socket writing one frame and reading its echo back.
class BareClient {
public:
    BareClient() : socket_(io_), frame_(FrameWriter::WriteMessage(1, kPayload)), reply_(frame_.size()) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), Server().port()));
        socket_.set_option(tcp::no_delay(true));
    }
    void Trip() {
        asio::write(socket_, asio::buffer(frame_));
        asio::read(socket_, asio::buffer(reply_));
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> reply_;
};

void BM_ClientRoundTrip(benchmark::State& state) {
    engine::Console::SetEchoToStderr(false);
    BareClient bareClient;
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

    // Every iteration makes one trip each way, back to back, so both meet the same load; only
    // the client's trip counts as the iteration's time.
    double total = 0, bare = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int target = received + 1;
        client->SendProto(1, std::span<const uint8_t>(kPayload));
        while (received < target) NetManager::Update();
        const auto between = std::chrono::steady_clock::now();
        bareClient.Trip();
        const auto end = std::chrono::steady_clock::now();
        const double trip = std::chrono::duration<double>(between - start).count();
        total += trip;
        bare += std::chrono::duration<double>(end - between).count();
        state.SetIterationTime(trip);
    }
    client->Close();
    NetManager::RemoveClient(client);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["bare_us"] = bare / double(state.iterations()) * 1e6;
    state.counters["x_bare"] = total / bare;
}

}  // namespace

BENCHMARK(BM_ClientRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
