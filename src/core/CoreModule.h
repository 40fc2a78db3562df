#pragma once
// The module record of the core services (logging, files and paths, the quality store, ids and
// time, the byte buffer, containers, the state sequence, easing, memory clean-up).
#include "core/module/Module.h"

namespace stalwyn {

const Module& CoreModule();

/// Registers the core script surface.
void RegisterCoreLua();

}  // namespace stalwyn
