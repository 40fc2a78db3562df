// Script binding of the rendering LOD switchboard, the render settings control and the render
// order component.
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "rendering/quality/AddRenderOrder.h"
#include "rendering/quality/QualityLua.h"
#include "rendering/quality/RenderingLodSettings.h"
#include "rendering/quality/RenderingSettingCtrl.h"

namespace stalwyn {

// Registers two enums and three classes in the given Lua state. The quoted names are what scripts
// look up, and they follow the C++ spellings exactly, EnablePostPorcessing and
// EnablePlannarReflection included, so changing a string breaks the scripts that use it.
void InstallRenderingQualityLua(lua_State* L) {
    using R = rendering::RenderingLodSettings;
    // These strings equal the texts of AntiAliasingName, so a name in a log warning is also the
    // one scripts use. TAA is listed, yet SetAntiAliasing answers its number with a warning and
    // changes nothing.
    lua::LuaEnum<rendering::CustomAntiAliasingType>(
        L, "CustomAntiAliasingType",
        {{"None", rendering::CustomAntiAliasingType::None},
         {"MSAA_2x", rendering::CustomAntiAliasingType::MSAA_2x},
         {"MSAA_4x", rendering::CustomAntiAliasingType::MSAA_4x},
         {"MSAA_8x", rendering::CustomAntiAliasingType::MSAA_8x},
         {"SMAA", rendering::CustomAntiAliasingType::SMAA},
         {"FXAA", rendering::CustomAntiAliasingType::FXAA},
         {"TAA", rendering::CustomAntiAliasingType::TAA}});
    lua::LuaEnum<rendering::RenderingLodType>(L, "RenderingLodType",
                                              {{"Custom", rendering::RenderingLodType::Custom},
                                               {"Low", rendering::RenderingLodType::Low},
                                               {"Medium", rendering::RenderingLodType::Medium},
                                               {"High", rendering::RenderingLodType::High}});
    // Everything here is static, so scripts need no instance. The first four properties have a
    // getter only; their values change through SwitchRenderingLodType, UsePostProcessing,
    // UseFullTextureResolution and SetEffectLodLevel. The others pair a getter with a setter, so
    // assigning one runs the setter and its side effects.
    lua::LuaClass<R>(L, "RenderingLodSettings")
        .Function<&R::SwitchRenderingLodType>("SwitchRenderingLodType")
        .Function<&R::SetEffectLodLevel>("SetEffectLodLevel")
        .Function<&R::UsePostProcessing>("UsePostProcessing")
        .Function<&R::SetAntiAliasing>("SetAntiAliasing")
        .Function<&R::UseFullTextureResolution>("UseFullTextureResolution")
        .Function<&R::SetRenderScale>("SetRenderScale")
        .Function<&R::SetShaderLOD>("SetShaderLOD")
        .Function<&R::SetUICameraMode>("SetUICameraMode")
        .Property<&R::sRenderingLodType>("sRenderingLodType")
        .Property<&R::EnablePostPorcessing>("EnablePostPorcessing")
        .Property<&R::EnableFullFullTextureResolution>("EnableFullFullTextureResolution")
        .Property<&R::EffectLodLevel>("EffectLodLevel")
        .Property<&R::EnableCloseSpecular, &R::setEnableCloseSpecular>("EnableCloseSpecular")
        .Property<&R::EnableRimLight, &R::setEnableRimLight>("EnableRimLight")
        .Property<&R::CloseEmissive, &R::setCloseEmissive>("CloseEmissive")
        .Property<&R::EnableDynamicBone, &R::setEnableDynamicBone>("EnableDynamicBone")
        .Property<&R::EnablePlannarReflection, &R::setEnablePlannarReflection>("EnablePlannarReflection")
        .Property<&R::WillRenderTransparent, &R::setWillRenderTransparent>("WillRenderTransparent")
        .Property<&R::IsEnableCopyDepthPass, &R::setIsEnableCopyDepthPass>("IsEnableCopyDepthPass")
        .Property<&R::IsEnableCopyColorPass, &R::setIsEnableCopyColorPass>("IsEnableCopyColorPass");

    using C = rendering::RenderingSettingCtrl;
    // Scripts fetch the object with GetInstance and call the setters on it, while getRateBy needs
    // no object. CurrentState is bound as a bare field, so access to it runs no getter or setter.
    lua::LuaClass<C>(L, "RenderingSettingCtrl")
        .Base<engine::Component>()
        .Function<&C::GetInstance>("GetInstance")
        .Function<&C::getRateBy>("getRateBy")
        .Method<&C::SetOnChip>("SetOnChip")
        .Method<&C::SetShadowProjectionCtrl>("SetShadowProjectionCtrl")
        .Method<&C::SetRGBA32Mode>("SetRGBA32Mode")
        .Method<&C::SetShadowDistance>("SetShadowDistance")
        .Method<&C::SetShadowData>("SetShadowData")
        .Method<&C::SetShadowResolution>("SetShadowResolution")
        .Field<&C::CurrentState>("CurrentState");

    using A = rendering::AddRenderOrder;
    // AddValue is bound through its accessors instead of as a field, so a script's assignment runs
    // setAddValue.
    lua::LuaClass<A>(L, "AddRenderOrder")
        .Base<engine::Component>()
        .Function<&A::AddOrder>("AddOrder")
        .Property<&A::AddValue, &A::setAddValue>("AddValue");
}

}  // namespace stalwyn
