#pragma once
// The module record of the rendering extensions (light states, planar shadows, the render cache).
#include "core/module/Module.h"

namespace stalwyn {

const Module& RenderingModule();

/// The sequence track kinds of the rendering layer: what the module's Init installs, and what
/// the packer installs to read packages as the client will.
void InstallRenderingContentReaders();

}  // namespace stalwyn
