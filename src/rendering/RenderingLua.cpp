// Script binding of the rendering layer's members of classes the layers below open: the debug
// tools' shadow darkening, the scene manager's light-probe refresh and the camera library's
// mirror.
#include "platform/lua/LuaClass.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/RegisterRenderingLua.h"
#include "rendering/functions/RenderingCameraFunctions.h"
#include "rendering/debug/RenderingDebugFunctions.h"
#include "rendering/debug/RenderPipelineDebug.h"
#include "platform/engine/Node.h"
#include "rendering/debug/SkillTrackDebug.h"

namespace stalwyn {

// The functions come from RenderingDebugFunctions but are installed under the name of the debug
// library that a lower layer opens, so scripts find them beside that library's own members. The
// string passed to LuaClass decides this, not the C++ type.
void InstallRenderingDebugFunctionsLua(lua_State* L) {
    using D = rendering::RenderingDebugFunctions;
    lua::LuaClass<D>(L, "DebugStaticFunctions")
        .Function<&D::getShadowDarker>("getShadowDarker")
        .Function<&D::setShadowDarker>("setShadowDarker")
        .Function<&D::getRendererFeatures>("getRendererFeatures")
        .Function<&D::setRendererFeatures>("setRendererFeatures")
        .Function<&D::SetHBAO>("SetHBAO")
        .Function<&D::SetQualityLevel>("SetQualityLevel")
        .Function<&D::setShadowMapResolution>("setShadowMapResolution");
}

// These are static functions, so scripts call them on the class. Each quoted name is what scripts
// look up: a C++ method can be renamed freely as long as its string stays.
void InstallRenderPipelineDebugLua(lua_State* L) {
    using R = rendering::RenderPipelineDebug;
    lua::LuaClass<R>(L, "RenderPipelineDebug")
        .Function<&R::FramePasses>("FramePasses")
        .Function<&R::SetPostProcessing>("SetPostProcessing")
        .Function<&R::SetEffectActive>("SetEffectActive")
        .Function<&R::VolumeValue>("VolumeValue")
        .Function<&R::ShadowDistance>("ShadowDistance")
        .Function<&R::ShadowCascadeCount>("ShadowCascadeCount")
        .Function<&R::GlobalFloat>("GlobalFloat")
        .Function<&R::MainCameraPixelHeight>("MainCameraPixelHeight");
}

// Has a script class of its own, unlike the debug tools' members above, which join an existing
// one.
void InstallSkillTrackDebugLua(lua_State* L) {
    using D = rendering::SkillTrackDebug;
    lua::LuaClass<D>(L, "SkillTrackDebug")
        .Function<&D::CameraOffset>("CameraOffset")
        .Function<&D::CameraRotationOffset>("CameraRotationOffset")
        .Function<&D::ImpulseCount>("ImpulseCount")
        .Function<&D::MainCameraMask>("MainCameraMask")
        .Function<&D::LightIntensity>("LightIntensity")
        .Function<&D::LightStateCount>("LightStateCount");
}

namespace {

/// The scene manager's member: a class of its own, so the light component's objects keep theirs.
struct SceneLightProbes {
    // Ends in ReActivate on the last enabled light component, so its state and shadow values are
    // applied again along with the probes. With none enabled it does nothing.
    static void RefreshLightProbes() { rendering::LightAddtiveComponent::RefreshLightProbes(); }
};

}  // namespace

void InstallSceneLightProbesLua(lua_State* L) {
    // SceneLightProbes exists only to carry this function into GameSceneManager; binding
    // LightAddtiveComponent itself under that name would tie the component's objects to the scene
    // manager's class.
    lua::LuaClass<SceneLightProbes>(L, "GameSceneManager")
        .Function<&SceneLightProbes::RefreshLightProbes>("RefreshLightProbes");
}

}  // namespace stalwyn

namespace stalwyn {

// Joins the camera library's script class in the same way, with the mirror switch as the one
// function added.
void InstallCameraMirrorLua(lua_State* L) {
    using C = rendering::RenderingCameraFunctions;
    lua::LuaClass<C>(L, "CameraStaticFunction")
        .Function<&C::SetCameraHorizontalMirror>("SetCameraHorizontalMirror");
}

}  // namespace stalwyn
