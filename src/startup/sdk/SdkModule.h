#pragma once
// The platform services at the periphery: the login wrappers with the Android agent and the
// e-mail account client, saving pictures to the gallery and the web-view bridge.
#include "core/module/Module.h"

namespace stalwyn {

const Module& SdkModule();

}  // namespace stalwyn
