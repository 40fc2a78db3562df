#pragma once
// The content-update module: the script surface of the in-game updates, and a shutdown that drops
// stored retries, script listeners and update states and stops the download service (a running
// download ends at its next block).
#include "core/module/Module.h"

namespace stalwyn {

/// The module record of the content updates; it builds on content patching, which shuts down
/// after it.
const Module& UpdateModule();

}  // namespace stalwyn

namespace stalwyn::patching::update {

/// Before the layered file system's own shutdown (the module record runs it).
void Shutdown();

}  // namespace stalwyn::patching::update
