#pragma once
// The module record of the shader warm-up: the holder component's type, the service's script
// surface, and its reset at shutdown (before the asset layer goes, which the handles belong to).
#include "core/module/Module.h"

namespace stalwyn {

const Module& ShaderWarmupModule();

}  // namespace stalwyn
