/*
 * Reads and writes ShadowDarker in the first state of the main light's LightAddtiveComponent. Both
 * accessors check for a root and a main light first, so the helper's exceptions concern a light
 * that exists but isn't set up.
 */
#include "rendering/RenderingDebugFunctions.h"

#include <memory>
#include <stdexcept>

#include "lua/libs/debug/DebugStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "rendering/LightAddtiveComponent.h"
#include "rendering/LightState.h"

namespace stalwyn::rendering {

namespace {

// What it returns has a non-null lightStates[0], so callers dereference that entry without a check
// of their own.
std::shared_ptr<LightAddtiveComponent> MainLightComponentOrThrow() {
    auto light = DebugStaticFunctions::MainLight();
    auto component = light ? light->GetComponent<LightAddtiveComponent>() : nullptr;
    if (!component) throw std::runtime_error("the main light has no LightAddtiveComponent");
    if (component->lightStates.empty() || !component->lightStates[0])
        throw std::runtime_error("the main light has no light state");
    return component;
}

}  // namespace

float RenderingDebugFunctions::getShadowDarker() {
    if (!DebugStaticFunctions::CurrentRoot() || !DebugStaticFunctions::MainLight()) return 0.0f;
    return MainLightComponentOrThrow()->lightStates[0]->ShadowDarker;
}

void RenderingDebugFunctions::setShadowDarker(float value) {
    if (!DebugStaticFunctions::CurrentRoot()) return;
    if (DebugStaticFunctions::MainLight())
        MainLightComponentOrThrow()->lightStates[0]->ShadowDarker = value;
    // Runs without a main light too; only a missing root skips it.
    render::Shader::SetGlobalFloat("_ShadowDarker", value);
}

}  // namespace stalwyn::rendering
