#pragma once
// The module record of the environment layer: the height fog and its script members.
#include "core/module/Module.h"

namespace stalwyn {

const Module& EnvironmentModule();

}  // namespace stalwyn
