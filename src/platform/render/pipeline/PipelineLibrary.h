#pragma once
// The library record of platform/render/pipeline: the camera loop at the Render phase.
#include "platform/engine/Library.h"

namespace stalwyn::render {

const engine::Library& PipelineLibrary();

}  // namespace stalwyn::render
