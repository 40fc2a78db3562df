#pragma once
// The library record of platform/render: meshes, renderers, materials, shaders and the rest of the render model.
#include "platform/engine/Library.h"

namespace stalwyn::render {

const engine::Library& RenderLibrary();

}  // namespace stalwyn::render
