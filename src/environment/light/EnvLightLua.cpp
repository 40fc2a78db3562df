// Script binding of the environment-light components and the library members that reach them:
// `LuaStaticFunctions.GetEnvLightController` and `SceneEffectControlLua.ChangeEnvLight`.
#include "environment/light/EnvLightLua.h"

#include "environment/light/EnvLightController.h"
#include "environment/light/SceneEnvLightController.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/render/Renderer.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn::environment {

namespace {

/// The general library's member: a class of its own, so the library's other members stay its.
struct EnvLightLookup {
    // A node that is not alive gives null before its components are looked up, so scripts must be
    // ready for a null result.
    static std::shared_ptr<EnvLightController> GetEnvLightController(const std::shared_ptr<engine::Node>& node) {
        if (!engine::IsAlive(node)) return nullptr;
        return node->GetComponent<EnvLightController>();
    }
};

/// The scene-effect library's member.
struct EnvLightSwitch {
    // Forwards to the free function, so calls from script and from C++ go through the same checks.
    static void ChangeEnvLight(const std::string& envLightId, const std::shared_ptr<engine::Node>& root) {
        ChangeSceneEnvLight(envLightId, root);
    }
};

}  // namespace

// The controller is looked up on the node at the path "Light/MixedLight" below the given root. An
// empty id, a root or child that is not alive, or a missing component ends the call without effect
// and without any report to the caller.
void ChangeSceneEnvLight(const std::string& envLightId, const std::shared_ptr<engine::Node>& root) {
    if (envLightId.empty() || !engine::IsAlive(root)) return;
    auto mixed = root->Find("Light/MixedLight");
    if (!engine::IsAlive(mixed)) return;
    if (auto controller = mixed->GetComponent<SceneEnvLightController>()) controller->ApplyById(envLightId);
}

// SetLightColor and SetModelColor are not bound, so scripts reach them through SetSceneColor,
// while SetEnvColor can be called alone. Start is bound too; it must have run before SetSceneColor
// can recolour the renderers.
void InstallEnvLightLua(lua_State* L) {
    using E = EnvLightController;
    lua::LuaClass<E>(L, "EnvLightController")
        .Base<engine::Component>()
        .Method<&E::Start>("Start")
        .Method<&E::SetSceneColor>("SetSceneColor")
        .Method<&E::SetEnvColor>("SetEnvColor")
        .Field<&E::m_MainLightOne>("m_MainLightOne")
        .Field<&E::m_MainLightTwo>("m_MainLightTwo")
        .Field<&E::m_SpotLightOne>("m_SpotLightOne")
        .Field<&E::m_SpotLightTwo>("m_SpotLightTwo")
        .Field<&E::m_Post>("m_Post")
        .Field<&E::m_Beijing1>("m_Beijing1")
        .Field<&E::m_Beijing3>("m_Beijing3")
        .Field<&E::m_Sprite>("m_Sprite")
        .Field<&E::m_SpriteEdge>("m_SpriteEdge")
        .Field<&E::m_SpriteTwo>("m_SpriteTwo")
        .Field<&E::m_SpriteTwoEdge>("m_SpriteTwoEdge");
    // The string is the name scripts see; the C++ type only holds the function. Renaming the
    // struct therefore does not affect scripts, but changing either string does.
    lua::LuaClass<EnvLightLookup>(L, "LuaStaticFunctions")
        .Function<&EnvLightLookup::GetEnvLightController>("GetEnvLightController");
    lua::LuaClass<EnvLightSwitch>(L, "SceneEffectControlLua")
        .Function<&EnvLightSwitch::ChangeEnvLight>("ChangeEnvLight");
}

}  // namespace stalwyn::environment
