/*
 * Connects script debug tools to live rendering state. The feature functions walk the renderer of
 * the current pipeline asset, and two of them write flags into a Lua table that must already
 * exist. The shadow functions work on the first state of the main light, after checking that a
 * scene root and a light are present. Missing Lua or light data raises an exception.
 */
#include "rendering/debug/RenderingDebugFunctions.h"

#include <memory>
#include <stdexcept>

#include "lua/libs/debug/DebugStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/Shader.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/light/LightState.h"

namespace stalwyn::rendering {

namespace {

// Callers test for a main light first, because a missing light also ends in the exception here. On
// return, lightStates[0] exists and is not null, so they use it without a check.
std::shared_ptr<LightAddtiveComponent> MainLightComponentOrThrow() {
    auto light = DebugStaticFunctions::MainLight();
    auto component = light ? light->GetComponent<LightAddtiveComponent>() : nullptr;
    if (!component) throw std::runtime_error("the main light has no LightAddtiveComponent");
    if (component->lightStates.empty() || !component->lightStates[0])
        throw std::runtime_error("the main light has no light state");
    return component;
}

lua::LuaTable FeatureTable() {
    lua::LuaState* state = lua::LuaState::Current();
    if (state == nullptr) throw std::runtime_error("no Lua state for RendererFeatures");
    lua_State* L = state->L();
    // The global is pushed onto the Lua stack; both the error path and the normal path pop it, so
    // the stack is left as it was found.
    lua_getglobal(L, "RendererFeatures");
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        throw std::runtime_error("the Lua table 'RendererFeatures' does not exist");
    }
    // The reference must be taken while the table is still on the stack.
    lua::LuaTable table{lua::LuaRef(L, -1)};
    lua_pop(L, 1);
    return table;
}

render::PipelineRenderer& MainRenderer() {
    return render::RenderPipeline::RendererFor(render::GraphicsSettings::currentRenderPipeline().get());
}

}  // namespace

void RenderingDebugFunctions::getRendererFeatures() {
    auto table = FeatureTable();
    // Features with the same name share one entry, which ends up with the flag of the last.
    // Entries for names the renderer does not have are left as they are.
    for (const auto& feature : MainRenderer().rendererFeatures()) table.Set(feature->name, feature->isActive);
}

void RenderingDebugFunctions::setRendererFeatures(const std::string& name, bool active) {
    // Fetched before the loop, so a missing table throws before any feature has changed. A name
    // that matches no feature adds no entry.
    auto table = FeatureTable();
    for (const auto& feature : MainRenderer().rendererFeatures())
        if (feature->name == name) {
            feature->isActive = active;
            table.Set(name, active);
        }
}

// Each feature flips on its own, so one that is on and one that is off swap states. The script
// table is not written here.
void RenderingDebugFunctions::SetHBAO() {
    for (const auto& feature : MainRenderer().rendererFeatures())
        if (feature->typeName() == "HBAORendererFeature") feature->isActive = !feature->isActive;
}

void RenderingDebugFunctions::SetQualityLevel(int index) { render::QualitySettings::SetQualityLevel(index); }

void RenderingDebugFunctions::setShadowMapResolution(int resolution) {
    if (auto asset = render::GraphicsSettings::currentRenderPipeline()) asset->mainLightShadowmapResolution = resolution;
}

float RenderingDebugFunctions::getShadowDarker() {
    // Returns before the throwing helper, so a missing root or light gives 0 and not an error.
    if (!DebugStaticFunctions::CurrentRoot() || !DebugStaticFunctions::MainLight()) return 0.0f;
    return MainLightComponentOrThrow()->lightStates[0]->ShadowDarker;
}

// Without a scene root neither value is written; with a root but no main light, only the global
// is. A light without a usable state throws before the global is set.
void RenderingDebugFunctions::setShadowDarker(float value) {
    if (!DebugStaticFunctions::CurrentRoot()) return;
    if (DebugStaticFunctions::MainLight())
        MainLightComponentOrThrow()->lightStates[0]->ShadowDarker = value;
    render::Shader::SetGlobalFloat("_ShadowDarker", value);
}

}  // namespace stalwyn::rendering
