#pragma once
// The update flows' module: Init installs the in-game flow into UpdateManagerInGame, so that
// CreateUpdateInGame builds UpdateFSMInGame machines.
#include "core/module/Module.h"

namespace stalwyn {

/// The module record of the update flows; it builds on the content updates.
const Module& FlowModule();

}  // namespace stalwyn

namespace stalwyn::patching::flow {

void Init();

}  // namespace stalwyn::patching::flow
