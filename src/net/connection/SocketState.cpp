/*
 * Maps session states and close causes to string literals, which callers must not free.
 */
#include "net/connection/SocketState.h"

namespace stalwyn {

const char* SocketStateName(SocketState state) {
    switch (state) {
        case SocketState::None:
            return "None";
        case SocketState::Connecting:
            return "Connecting";
        case SocketState::Connected:
            return "Connected";
        case SocketState::Closed:
            return "Closed";
    }
    // Reached only by a number outside the enum, such as 7 cast to SocketState.
    return "None";
}

const char* DisTypeName(DisType dis) {
    return dis == DisType::Disconnect ? "Disconnect" : "Exception";
}

}  // namespace stalwyn
