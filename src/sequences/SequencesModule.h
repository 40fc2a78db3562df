#pragma once
// The module record of the sequences (the per-instance sequence component and TimelineManager).
#include "core/module/Module.h"

namespace stalwyn {

const Module& SequencesModule();

/// The track kinds sequence files may name and the story decoder: what the module's Init installs
/// for its readers, and what the packer installs to read packages as the client will.
void InstallSequenceContentReaders();

}  // namespace stalwyn
