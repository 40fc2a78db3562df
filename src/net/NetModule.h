#pragma once
// The module record of the network layer (network manager, game-server client and session,
// protocol buffer, HTTP utilities, ping, debug client).
#include "core/module/Module.h"

namespace stalwyn {

const Module& NetModule();

}  // namespace stalwyn
