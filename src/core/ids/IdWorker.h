#pragma once
// Snowflake ids: 64-bit signed integers made of milliseconds since Epoch (bits 63-22), a 10-bit
// worker id derived from the device's network hardware address (bits 21-12) and a 12-bit sequence
// counting the ids of one millisecond (bits 11-0). Ids of one worker never repeat and increase
// with time. The device id is one of these.
//
// NextId may be called from any thread. When the clock goes back, or when the 4096 ids of a
// millisecond are used up, NextId busy-waits under its lock until the clock passes the last stamp
// it used.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ids/SnowflakeIdInfo.h"

namespace stalwyn {

class IdWorker {
public:
    static constexpr int64_t Epoch = 1761926400000;  // 2025-10-31 16:00:00 UTC
    static constexpr int32_t WorkerIdBits = 10;
    static constexpr int32_t SequenceBits = 12;
    static constexpr int64_t MaxWorkerId = 1023;
    static constexpr int64_t MaxSequence = 4095;
    static constexpr int32_t WorkerIdShift = 12;
    static constexpr int32_t TimestampShift = 22;

    enum class NetworkInterfaceType { Other, Ethernet, Wireless80211, GigabitEthernet };

    struct NetworkInterface {
        std::string Name;
        NetworkInterfaceType Type = NetworkInterfaceType::Other;
        std::vector<uint8_t> PhysicalAddress;
    };

    /// Unix milliseconds.
    using Clock = std::function<int64_t()>;

    /// A workerId outside 0 to MaxWorkerId raises std::invalid_argument.
    explicit IdWorker(int64_t workerId);
    /// The same on another clock (tests).
    IdWorker(int64_t workerId, Clock clock);
    IdWorker(const IdWorker&) = delete;
    IdWorker& operator=(const IdWorker&) = delete;

    /// The one generator of the process, its worker id from GenerateWorkerId.
    static IdWorker& GetInstance();

    int64_t NextId();

    /// The low 10 bits of |first 8 digest bytes, little-endian| of the MD5 of the hardware address
    /// of the first wired or wireless interface with one; a random worker id when there is none or
    /// the interfaces cannot be listed.
    static int64_t GenerateWorkerId();
    /// The same over a given interface list (std::nullopt: listing failed).
    static int64_t GenerateWorkerId(const std::optional<std::vector<NetworkInterface>>& interfaces);
    /// The interfaces in the order the operating system lists them; std::nullopt when it cannot.
    static std::optional<std::vector<NetworkInterface>> ListNetworkInterfaces();

    /// The clock now, in Unix milliseconds.
    int64_t GetCurrentTimestamp() const;
    /// Reads the clock until it gives a millisecond later than last, and returns that.
    int64_t WaitNextMillis(int64_t last) const;

    static SnowflakeIdInfo ParseId(int64_t id);

private:
    int64_t _workerId;
    int64_t _lastTimestamp = -1;
    int64_t _sequence = 0;
    std::mutex _lock;
    Clock clock_;

    static std::atomic<IdWorker*> _instance;
};

}  // namespace stalwyn
