/*
 * Lets debug scripts switch and read the height fog component on the main light; each call looks
 * up the light and its fog afresh, so a change of scene or light leaves no stale pointer here.
 */
#include "environment/EnvironmentDebugFunctions.h"

#include "environment/ExponentialHeightFogController.h"
#include "lua/libs/debug/DebugStaticFunctions.h"
#include "platform/engine/Node.h"

namespace stalwyn::environment {

void EnvironmentDebugFunctions::setExponentialHeightFog(bool active) {
    auto light = DebugStaticFunctions::MainLight();
    auto fog = light ? light->GetComponent<ExponentialHeightFogController>() : nullptr;
    if (fog) fog->setEnabled(active);
}

bool EnvironmentDebugFunctions::getExponentialHeightFog() {
    auto light = DebugStaticFunctions::MainLight();
    auto fog = light ? light->GetComponent<ExponentialHeightFogController>() : nullptr;
    return fog && fog->enabled();
}

}  // namespace stalwyn::environment
