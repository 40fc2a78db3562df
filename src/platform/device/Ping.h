#pragma once
// The engine's ping: one ICMP echo to an IPv4 address, answered or not.
//
// The echo goes out and its answer is awaited on a worker thread, so the main thread only polls
// isDone(). An unprivileged ICMP datagram socket is tried first (allowed to the groups in
// /proc/sys/net/ipv4/ping_group_range), then a raw socket (needs CAP_NET_RAW). An address that is
// no IPv4 literal, a socket that cannot be made or an echo that cannot be sent simply never
// answer: callers give up on their own schedule, as they must for a silent host anyway.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace stalwyn::engine {

class Ping {
public:
    /// What time() reads until the answer is in; no real round trip is negative.
    static constexpr int kNoAnswer = -1;

    explicit Ping(std::string address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return ip_; }
    /// True once the echo has been answered.
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// The round trip in whole milliseconds, or kNoAnswer.
    int time() const { return isDone() ? timeMs_.load(std::memory_order_relaxed) : kNoAnswer; }
    /// Stops waiting and releases the socket; later calls do nothing.
    void DestroyPing();

private:
    void Run();

    std::string ip_;
    std::atomic<bool> done_{false};
    std::atomic<int> timeMs_{kNoAnswer};
    int wakeFd_ = -1;
    std::thread worker_;
};

}  // namespace stalwyn::engine
