#pragma once
// The client the host program runs: the engine on the content and data folders, the loggers, the
// first scene, package "Main", the network layer and the Lua host with its entry module, then the
// frame loop until the client quits or the frame limit is reached.
//
// The default run and script mode ("stalwyn script FILE.lua") are the same client; script mode
// runs FILE in place of the package's "luamain".
#include "HostOptions.h"

namespace stalwyn::host {

/// Runs the client to its end and shuts it down. Returns the exit status: 0 when it ran and quit
/// (or reached the frame limit), 1 with a message on stderr when it could not start or, in script
/// mode, when the script raised an error.
int RunClient(const HostOptions& options);

}  // namespace stalwyn::host
