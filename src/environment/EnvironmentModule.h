#pragma once
// The module record of the environment layer: the height fog and its script members.
#include "core/module/Module.h"

namespace stalwyn {

const Module& EnvironmentModule();

/// The decoders of environment profiles and environment-light presets: what the module's Init
/// installs, and what the packer installs to read packages as the client will.
void InstallEnvironmentContentReaders();

}  // namespace stalwyn
