#pragma once
// The state of a game-server session and the cause named when it closes. The numbers and names are
// what the scripts and the log lines see.
#include <cstdint>

namespace stalwyn {

enum class SocketState : int32_t {
    None = 0,
    Connecting = 1,
    Connected = 2,
    Closed = 3,
};

enum class DisType : int32_t {
    Exception = 0,
    Disconnect = 1,
};

/// "None", "Connecting", "Connected" or "Closed".
const char* SocketStateName(SocketState state);
/// "Exception" or "Disconnect".
const char* DisTypeName(DisType dis);

}  // namespace stalwyn
