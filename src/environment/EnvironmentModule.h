#pragma once
// The module record of the environment layer (lighting recovery, height fog).
#include "core/module/Module.h"

namespace stalwyn {

const Module& EnvironmentModule();

}  // namespace stalwyn
