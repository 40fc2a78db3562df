#pragma once
// The culling groups' engine library: their evaluation each frame in the Render phase, before
// the cameras render, and their disposal at shutdown.
#include "platform/engine/Library.h"

namespace stalwyn::render {

const engine::Library& CullingLibrary();

}  // namespace stalwyn::render
