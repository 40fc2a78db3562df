#pragma once
// The update flows' module: Init installs the in-game flow into UpdateManagerInGame, so that
// CreateUpdateInGame builds UpdateFSMInGame machines.
namespace stalwyn::patching::flow {

void Init();

}  // namespace stalwyn::patching::flow
