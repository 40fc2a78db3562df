#pragma once
// The game-server time-out flags the network manager shares with its clients. Session events on
// the I/O threads touch them through the client that received the event; each client holds the
// flags it was made with, so a completion still pending at shutdown writes into flags that are
// still alive.
#include <atomic>
#include <cstdint>

namespace stalwyn {

struct NetTimeOutFlags {
    /// Set only by the scripts; the first message any client receives afterwards clears it and
    /// sets bTimeOutTrigle.
    std::atomic<bool> bTimeOut{false};
    /// A time-out notice is due in the next Update.
    std::atomic<bool> bTimeOutTrigle{false};
    /// Zeroed on ConnectToServer and on each connect; nothing counts it up.
    std::atomic<int32_t> socketConnetTime{0};
};

}  // namespace stalwyn
