/*
 * Checks ICMP echo requests against an address that answers, text that cannot be pinged and an
 * address that stays silent. A ping starts in its constructor and is then polled, so the tests
 * wait or pause between creating it and judging it. Only the loopback test needs a real reply, so
 * it first probes for ICMP sockets and skips with the reason when the host permits none.
 */
#include "platform/device/Ping.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace stalwyn::engine {
namespace {

/// Why this host cannot ping, or "" when it can.
std::string IcmpUnavailable() {
    // One kind is enough. The two are permitted by different rules, so both are tried before
    // giving up.
    for (int type : {SOCK_DGRAM, SOCK_RAW}) {
        const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0) {
            ::close(fd);
            return "";
        }
    }
    std::ifstream range("/proc/sys/net/ipv4/ping_group_range");
    std::string groups;
    std::getline(range, groups);
    return "neither ICMP datagram nor raw sockets are permitted here (ping_group_range: " + groups +
           ", no CAP_NET_RAW)";
}

bool WaitForAnswer(const Ping& ping) {
    // The deadline only keeps a broken ping from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ping.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PingTest, TheLoopbackAddressAnswers) {
    if (const std::string why = IcmpUnavailable(); !why.empty()) GTEST_SKIP() << why;
    Ping ping("127.0.0.1");
    EXPECT_EQ(ping.ip(), "127.0.0.1");
    ASSERT_TRUE(WaitForAnswer(ping));
    EXPECT_GE(ping.time(), 0);
    ping.DestroyPing();
    EXPECT_TRUE(ping.isDone()) << "destroying keeps the answer";
}

TEST(PingTest, WhatCannotBePingedNeverAnswers) {
    for (const char* address : {"", "localhost", "300.1.1.1", "::1"}) {
        SCOPED_TRACE(address);
        Ping ping(address);
        // A missing answer cannot be waited for, so this gives a wrong one time to appear.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(ping.isDone());
        EXPECT_EQ(ping.time(), Ping::kNoAnswer);
        ping.DestroyPing();
        // Destroying twice must be harmless.
        ping.DestroyPing();
    }
}

TEST(PingTest, DestroyingAWaitingPingReturnsAtOnce) {
    // TEST-NET-1 is never routed, so the echo goes unanswered (or cannot be sent at all).
    Ping ping("192.0.2.1");
    ping.DestroyPing();
    EXPECT_FALSE(ping.isDone());
}

}  // namespace
}  // namespace stalwyn::engine
