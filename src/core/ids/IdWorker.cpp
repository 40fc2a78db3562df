#include "core/ids/IdWorker.h"

#include <ifaddrs.h>
#include <linux/if_arp.h>
#include <linux/if_packet.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

namespace stalwyn {

namespace {

int64_t SystemUnixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool PathExists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

IdWorker::NetworkInterfaceType TypeOf(const char* name, unsigned short hardwareType) {
    using Type = IdWorker::NetworkInterfaceType;
    switch (hardwareType) {
        case ARPHRD_IEEE80211:
        case ARPHRD_IEEE80211_PRISM:
        case ARPHRD_IEEE80211_RADIOTAP:
            return Type::Wireless80211;
        case ARPHRD_ETHER: {
            // Wi-Fi adapters present themselves as Ethernet; sysfs tells them apart. Linux does
            // not report the link speed class, so wired adapters all count as Ethernet.
            const std::string base = std::string("/sys/class/net/") + name;
            if (PathExists(base + "/wireless") || PathExists(base + "/phy80211")) {
                return Type::Wireless80211;
            }
            return Type::Ethernet;
        }
        default:
            return Type::Other;
    }
}

int64_t RandomWorkerId() {
    std::random_device device;
    std::uniform_int_distribution<int64_t> distribution(0, IdWorker::MaxWorkerId);
    return distribution(device);
}

std::mutex& ClassLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::atomic<IdWorker*> IdWorker::_instance{nullptr};

IdWorker::IdWorker(int64_t workerId) : IdWorker(workerId, &SystemUnixMillis) {}

IdWorker::IdWorker(int64_t workerId, Clock clock) : _workerId(workerId), clock_(std::move(clock)) {
    if (workerId < 0 || workerId > MaxWorkerId) {
        throw std::invalid_argument("机器ID必须在0到" + std::to_string(MaxWorkerId) + "之间");
    }
    if (!clock_) clock_ = &SystemUnixMillis;
}

IdWorker& IdWorker::GetInstance() {
    IdWorker* instance = _instance.load(std::memory_order_acquire);
    if (instance != nullptr) return *instance;
    std::lock_guard<std::mutex> guard(ClassLock());
    instance = _instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        // Lives until the process ends, so ids can be made during static destruction too.
        instance = new IdWorker(GenerateWorkerId());
        _instance.store(instance, std::memory_order_release);
    }
    return *instance;
}

int64_t IdWorker::NextId() {
    std::lock_guard<std::mutex> guard(_lock);
    int64_t now = GetCurrentTimestamp();
    if (now < _lastTimestamp) now = WaitNextMillis(_lastTimestamp);
    if (now == _lastTimestamp) {
        _sequence = (_sequence + 1) & MaxSequence;
        if (_sequence == 0) now = WaitNextMillis(_lastTimestamp);
    } else {
        _sequence = 0;
    }
    _lastTimestamp = now;
    // Unsigned arithmetic keeps a clock before the epoch (a negative time field) well defined.
    const uint64_t time = static_cast<uint64_t>(now - Epoch) << TimestampShift;
    const uint64_t worker = static_cast<uint64_t>(_workerId) << WorkerIdShift;
    return static_cast<int64_t>(time | worker | static_cast<uint64_t>(_sequence));
}

int64_t IdWorker::GenerateWorkerId() {
    return GenerateWorkerId(ListNetworkInterfaces());
}

int64_t IdWorker::GenerateWorkerId(const std::optional<std::vector<NetworkInterface>>& interfaces) {
    if (!interfaces) return RandomWorkerId();
    for (const auto& networkInterface : *interfaces) {
        const auto type = networkInterface.Type;
        if (type != NetworkInterfaceType::Ethernet && type != NetworkInterfaceType::Wireless80211 &&
            type != NetworkInterfaceType::GigabitEthernet) {
            continue;
        }
        const auto& address = networkInterface.PhysicalAddress;
        if (address.empty()) continue;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        if (EVP_Digest(address.data(), address.size(), digest, &digestLength, EVP_md5(), nullptr) !=
                1 ||
            digestLength < 8) {
            return RandomWorkerId();
        }
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | digest[i];
        // |value| taken in unsigned arithmetic: the low bits of the magnitude are the same, and
        // the most negative value needs no special case.
        const uint64_t magnitude = static_cast<int64_t>(bits) < 0 ? 0 - bits : bits;
        return static_cast<int64_t>(magnitude & static_cast<uint64_t>(MaxWorkerId));
    }
    return RandomWorkerId();
}

std::optional<std::vector<IdWorker::NetworkInterface>> IdWorker::ListNetworkInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Each interface appears once per address family; its link-layer entry carries the
        // hardware type and address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        NetworkInterface networkInterface;
        networkInterface.Name = entry->ifa_name ? entry->ifa_name : "";
        networkInterface.Type = TypeOf(networkInterface.Name.c_str(), link->sll_hatype);
        const size_t length = std::min<size_t>(link->sll_halen, sizeof(link->sll_addr));
        networkInterface.PhysicalAddress.assign(link->sll_addr, link->sll_addr + length);
        interfaces.push_back(std::move(networkInterface));
    }
    ::freeifaddrs(list);
    return interfaces;
}

int64_t IdWorker::GetCurrentTimestamp() const {
    return clock_();
}

int64_t IdWorker::WaitNextMillis(int64_t last) const {
    int64_t now = GetCurrentTimestamp();
    while (now <= last) now = GetCurrentTimestamp();
    return now;
}

SnowflakeIdInfo IdWorker::ParseId(int64_t id) {
    SnowflakeIdInfo info;
    info.Id = id;
    info.Timestamp = (id >> TimestampShift) + Epoch;
    info.GenerateTime =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(info.Timestamp));
    info.WorkerId = (id >> WorkerIdShift) & MaxWorkerId;
    info.Sequence = id & MaxSequence;
    return info;
}

}  // namespace stalwyn
