#include "environment/EnvironmentModule.h"

#include <memory>

#include "assets/scenes/SceneBase.h"
#include "environment/EnvironmentDebugFunctions.h"
#include "environment/ExponentialHeightFogController.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "rendering/RenderingModule.h"

namespace stalwyn {

namespace {

void InstallEnvironmentDebugFunctionsLua(lua_State* L) {
    using D = environment::EnvironmentDebugFunctions;
    lua::LuaClass<D>(L, "DebugStaticFunctions")
        .Function<&D::setExponentialHeightFog>("setExponentialHeightFog")
        .Function<&D::getExponentialHeightFog>("getExponentialHeightFog");
}

/// Scene roots switch the height fog of their main light by the quality settings.
void Init() {
    SceneBase::findHeightFog = [](engine::Node& node) -> std::shared_ptr<engine::Component> {
        return node.GetComponent<environment::ExponentialHeightFogController>();
    };
}

void Shutdown() { SceneBase::findHeightFog = nullptr; }

}  // namespace

const Module& EnvironmentModule() {
    static const Module module{
        .name = "environment",
        .needs = {&RenderingModule()},
        .registerTypes = &environment::RegisterExponentialHeightFogControllerType,
        .bindings = {&InstallEnvironmentDebugFunctionsLua},
        .init = &Init,
        .shutdown = &Shutdown,
    };
    return module;
}

}  // namespace stalwyn
