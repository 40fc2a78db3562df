/*
 * Packs the settings of a height-band fog into shader globals and raises a flag that turns it on.
 * Enabling the component runs Apply once and disabling it lowers the flag, so a setting changed in
 * between needs another Apply to show.
 */
#include "environment/VannicFogControl.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/Shader.h"

namespace stalwyn::environment {

using render::Shader;

namespace {
Vector4 V(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }
}  // namespace

void VannicFogControl::Apply() {
    // A reference, not a copy: the alpha values set further down are written back into the
    // component's own parameters.
    FogParams& p = _FogParams;
    // Integer globals are kept as floats by the shaders' global table.
    Shader::SetGlobalFloat("_VannicFogEnable", 1.0f);
    // A band of no height has no falloff: b would divide by zero.
    const float band = p.FogTop - p.FogBottom;
    const float b = band != 0.0f ? -1.0f / band : 0.0f;
    // The last two numbers form a line over height, b * h + w. With top 476 and bottom -204 the
    // band is 680, b is about -0.00147 and w is 0.7, which gives 1 at the bottom and 0 at the top.
    // A band of no height sends zero for both.
    fogInfo = Vector4(p.NoFogDistance, p.FogDensity / 0.6931472f, b, -b * p.FogTop);
    Shader::SetGlobalVector("FogInfo", fogInfo);
    fogInfo2.x = p.FogTransition;
    fogInfo2.y = p.FogHeightOffset;
    Shader::SetGlobalVector("FogInfo2", fogInfo2);
    // FogColor has no global of its own: its red, green and blue travel in the alphas of the three
    // other colors, so an alpha set on those by hand is overwritten here.
    p.FogBaseColor.a = p.FogColor.r;
    p.FogGroundColor.a = p.FogColor.g;
    p.FogSunColor.a = p.FogColor.b;
    Shader::SetGlobalVector("FogColor", V(p.FogBaseColor));
    Shader::SetGlobalVector("FogColor2", V(p.FogGroundColor));
    Shader::SetGlobalVector("FogColor3", V(p.FogSunColor));
    Shader::SetGlobalFloat("FogMaxPercent", p.FogMaxPercent);
}

void VannicFogControl::OnDisable() { Shader::SetGlobalFloat("_VannicFogEnable", 0.0f); }

void RegisterVannicFogControlType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        // The record is described before the class, whose _FogParams field is of this type.
        reflect::Record<FogParams>("FogParams")
            .Field("FogMaxPercent", &FogParams::FogMaxPercent)
            .Field("FogBottom", &FogParams::FogBottom)
            .Field("FogTop", &FogParams::FogTop)
            .Field("FogHeightOffset", &FogParams::FogHeightOffset)
            .Field("FogTransition", &FogParams::FogTransition)
            .Field("NoFogDistance", &FogParams::NoFogDistance)
            .Field("FogDensity", &FogParams::FogDensity)
            .Field("FogColor", &FogParams::FogColor)
            .Field("FogBaseColor", &FogParams::FogBaseColor)
            .Field("FogGroundColor", &FogParams::FogGroundColor)
            .Field("FogSunColor", &FogParams::FogSunColor);
        reflect::Class<VannicFogControl>("VannicFogControl")
            .Base<engine::Component>()
            .Field("_FogParams", &VannicFogControl::_FogParams)
            .Field("fogInfo", &VannicFogControl::fogInfo)
            .Field("fogInfo2", &VannicFogControl::fogInfo2);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
