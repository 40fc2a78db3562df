// Script binding of the scene shader-global components and the library member that switches a
// scene's story main light.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scene.h"
#include "platform/lua/LuaClass.h"
#include "rendering/RegisterRenderingLua.h"
#include "rendering/scene/DepthFogControl.h"
#include "rendering/scene/SceneEffectControl.h"
#include "rendering/scene/SceneLightComponents.h"

namespace stalwyn {

namespace {

/// The first active node named `name` in the loaded scenes, depth first.
std::shared_ptr<engine::Node> FindActive(const std::string& name) {
    // A lambda cannot call itself by name through auto, so the walk has a declared function type
    // and captures itself by reference.
    std::function<std::shared_ptr<engine::Node>(const std::shared_ptr<engine::Node>&)> walk =
        [&](const std::shared_ptr<engine::Node>& n) -> std::shared_ptr<engine::Node> {
        // An inactive node ends the search of its whole branch, so a match below a hidden parent
        // is not found.
        if (!n->activeInHierarchy()) return nullptr;
        if (n->name() == name) return n;
        for (const auto& child : n->children())
            if (auto found = walk(child)) return found;
        return nullptr;
    };
    // Scenes are searched in index order and the first match wins; a second active node of the
    // same name is never reached.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (auto* scene = engine::SceneManager::GetSceneAt(i))
            for (const auto& root : scene->rootNodes())
                if (auto found = walk(root)) return found;
    return nullptr;
}

/// The library member: the scene light node "Light" switches between its normal and story light.
struct SceneMainLight {
    // Without an active "Light" node nothing happens. Only the first such node is tried: if it has
    // no SceneLightControl, the search does not go on to another "Light".
    static void SetMainLight(bool isStory) {
        auto node = FindActive("Light");
        if (!node) return;
        if (auto control = node->GetComponent<rendering::SceneLightControl>()) control->SetMainLight(isStory);
    }
};

// Takes the component as its first parameter, so it can be registered with Method as if it were a
// member.
void ResetScarlet(rendering::SceneEffectControl* control) { control->Reset(); }

}  // namespace

// Scripts get SetMainLight in two forms: the one in LuaStaticFunctions takes just the flag and
// finds the node itself, while the one on SceneLightControl acts on the component the script
// already holds.
void InstallSceneComponentsLua(lua_State* L) {
    lua::LuaClass<SceneMainLight>(L, "LuaStaticFunctions").Function<&SceneMainLight::SetMainLight>("SetMainLight");
    using rendering::SceneLightControl;
    lua::LuaClass<SceneLightControl>(L, "SceneLightControl")
        .Base<engine::Component>()
        .Method<&SceneLightControl::SetMainLight>("SetMainLight");
    lua::LuaClass<rendering::SceneEffectControl>(L, "SceneEffectControl")
        .Base<engine::Component>()
        .Method<&ResetScarlet>("Reset");
    using rendering::DepthFogControl;
    lua::LuaClass<DepthFogControl>(L, "DepthFogControl")
        .Base<engine::Component>()
        .Method<&DepthFogControl::ResetProperty>("ResetProperty");
    // Registered with Function and without a component base, unlike its neighbours, so it is not
    // called on a component instance.
    lua::LuaClass<rendering::WeatherIniital>(L, "WeatherIniital").Function<&rendering::WeatherIniital::Intial>("Intial");
    using rendering::EnvBakedColorClear;
    lua::LuaClass<EnvBakedColorClear>(L, "EnvBakedColorClear")
        .Base<engine::Component>()
        .Method<&EnvBakedColorClear::Clear>("Clear");
}

}  // namespace stalwyn
