#pragma once
// The host's update mode ("stalwyn update"): brings the app's content up to date with the main
// update flow against the version servers of the app's initial version file (or of one given with
// --version-file), showing each step and the download and merge progress on the terminal.
#include "HostOptions.h"

namespace stalwyn::host {

/// Runs the main update flow to its end on the engine's folders (already set up): downloads are
/// confirmed at once, a failed step is retried up to options.retries times. Returns 0 when the
/// content is current, 1 with a message on stderr otherwise (130 when interrupted).
int RunContentUpdate(const HostOptions& options);

/// The main-flow step's name as the terminal shows it.
const char* UpdateStepName(int step);

}  // namespace stalwyn::host
