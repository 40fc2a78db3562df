#pragma once
// The module record of the rendering extensions (light states, planar shadows, the render cache).
#include "core/module/Module.h"

namespace stalwyn {

const Module& RenderingModule();

}  // namespace stalwyn
