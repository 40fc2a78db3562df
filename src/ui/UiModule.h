#pragma once
// The module record of the UI layer (UI facade, package references, letterbox, custom data).
#include "core/module/Module.h"

namespace stalwyn {

const Module& UiModule();

}  // namespace stalwyn
