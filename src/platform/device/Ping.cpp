#include "platform/device/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

namespace stalwyn::engine {
namespace {

constexpr uint16_t kSequence = 1;

uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (size & 1) sum += static_cast<uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

struct IcmpSocket {
    int fd = -1;
    bool raw = false;
    ~IcmpSocket() {
        if (fd >= 0) ::close(fd);
    }
};

IcmpSocket OpenSocket() {
    IcmpSocket s;
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) return s;
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    s.raw = s.fd >= 0;
    return s;
}

/// The echo reply in `packet`, if it answers our request. A raw socket sees every ICMP packet of
/// the host with its IP header, a datagram socket only its own replies without one.
bool IsOurReply(const uint8_t* packet, size_t size, bool raw, uint16_t id) {
    if (raw) {
        if (size < sizeof(iphdr)) return false;
        const size_t headerLength = static_cast<size_t>(packet[0] & 0x0f) * 4;
        if (headerLength < sizeof(iphdr) || size < headerLength) return false;
        packet += headerLength;
        size -= headerLength;
    }
    if (size < 8) return false;
    if (packet[0] != ICMP_ECHOREPLY || packet[1] != 0) return false;
    const uint16_t replyId = static_cast<uint16_t>(packet[4] << 8 | packet[5]);
    const uint16_t replySeq = static_cast<uint16_t>(packet[6] << 8 | packet[7]);
    // The kernel picks the identifier of a datagram socket and filters replies by it.
    return replySeq == kSequence && (!raw || replyId == id);
}

}  // namespace

Ping::Ping(std::string address) : ip_(std::move(address)) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ >= 0) worker_ = std::thread([this] { Run(); });
}

Ping::~Ping() {
    DestroyPing();
}

void Ping::DestroyPing() {
    if (worker_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
        worker_.join();
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

void Ping::Run() {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip_.c_str(), &to.sin_addr) != 1) return;
    IcmpSocket s = OpenSocket();
    if (s.fd < 0) return;

    const uint16_t id = static_cast<uint16_t>(std::random_device{}());
    uint8_t request[8 + 32] = {};
    request[0] = ICMP_ECHO;
    request[4] = static_cast<uint8_t>(id >> 8);
    request[5] = static_cast<uint8_t>(id);
    request[6] = static_cast<uint8_t>(kSequence >> 8);
    request[7] = static_cast<uint8_t>(kSequence);
    for (size_t i = 8; i < sizeof request; ++i) request[i] = static_cast<uint8_t>(i);
    const uint16_t sum = Checksum(request, sizeof request);
    request[2] = static_cast<uint8_t>(sum >> 8);
    request[3] = static_cast<uint8_t>(sum);

    const auto sent = std::chrono::steady_clock::now();
    if (::sendto(s.fd, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to) < 0)
        return;

    uint8_t packet[1500];
    for (;;) {
        pollfd fds[2] = {{s.fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) {
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
            continue;
        }
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, packet, sizeof packet, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return;
        }
        if (from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
        if (!IsOurReply(packet, static_cast<size_t>(n), s.raw, id)) continue;
        const auto elapsed = std::chrono::steady_clock::now() - sent;
        timeMs_.store(static_cast<int>(
                          std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
                      std::memory_order_relaxed);
        done_.store(true, std::memory_order_release);
        return;
    }
}

}  // namespace stalwyn::engine
