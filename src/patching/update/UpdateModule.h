#pragma once
// The content-update module's shutdown for the host: stored retries, script listeners and update
// states are dropped and the download service stops (a running download ends at its next block).
namespace stalwyn::patching::update {

/// Before the layered file system's own shutdown.
void Shutdown();

}  // namespace stalwyn::patching::update
