#pragma once
// The module record of the start-up services (check-in values, the service SDK wrappers, the
// milestone report).
#include "core/module/Module.h"

namespace stalwyn {

const Module& StartupModule();

/// The login blackboard and its start pages, for the reflection path.
void RegisterStartGameCallBackTypes();

}  // namespace stalwyn
