/*
 * Packs the controller's settings into global shader vectors and switches the height fog keyword.
 * Each Update runs Apply, which first settles on a light, then sets the keyword, then writes the
 * globals. OnDisable turns off the keyword alone, so the vectors keep their last values. The
 * in-scattering direction comes from lightHeight and lightAngle, not from the light's own
 * orientation. The registration function describes the same fields to the reflection layer by
 * name.
 */
#include "environment/DistanceHeightFogController.h"

#include <cmath>
#include <string>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

using render::Shader;

namespace {
// The globals' property ids, looked up once (the per-frame writes look up no names).
struct ShaderIDs {
    // A keyword id, looked up apart from the property ids; it goes only to EnableKeyword and
    // DisableKeyword.
    int heightFog = Shader::KeywordToID("_ENABLE_HEIGHTFOG");
    int baseParameters = Shader::PropertyToID("_FogBaseParameters");
    int baseParameters2 = Shader::PropertyToID("_FogBaseParameters2");
    int distanceParameters = Shader::PropertyToID("_FogDistanceParameters");
    int inscatteringColor = Shader::PropertyToID("_DirectionalInscatteringColor");
    int lightDirection = Shader::PropertyToID("_InscatteringLightDirection");
    int heightParameters = Shader::PropertyToID("_FogHeightParameters");
    int skyBox = Shader::PropertyToID("_SkyBoxFogParameters");
    int skyBox2 = Shader::PropertyToID("_SkyBoxFogParameters2");
    int skyBox3 = Shader::PropertyToID("_SkyBoxFogParameters3");
    int functionParameter = Shader::PropertyToID("_FogFunctionParameter");
};
const ShaderIDs& Ids() {
    // Built on the first call, not at program start, so no name is looked up before a controller
    // first gets past the light check in Apply.
    static const ShaderIDs ids;
    return ids;
}
// Drops the colour's alpha and uses the fourth slot for an unrelated scalar, such as an intensity
// or a falloff.
Vector4 Rgb(const Color& c, float w) { return Vector4(c.r, c.g, c.b, w); }
}  // namespace

// lightHeight is the vertical part of a unit vector, and d is the horizontal length left for it.
// With height 0.6 and angle 0.25, d is 0.8 and the result about (0, 0.6, 0.8). At 1 or -1 d is 0,
// so the angle no longer matters.
Vector3 DistanceHeightFogController::InscatteringDirection() const {
    const float h = lightHeight;
    const float d = std::sqrt(1.0f - h * h);
    // Turns to radians, with 6.2832 as two pi.
    const float a = lightAngle * 6.2832f;
    const Vector3 v(d * std::cos(a), h, d * std::sin(a));
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A height beyond 1 gives no real direction (NaN): no in-scattering then.
    return length > 0.00001f ? v / length : Vector3(0.0f);
}

bool DistanceHeightFogController::Apply() {
    // A missing or destroyed light is replaced by the one on this node and kept in dirLight, so
    // the lookup does not recur while that light lives.
    if (!dirLight || !dirLight->IsAlive()) dirLight = node() ? node()->GetComponent<render::Light>() : nullptr;
    if (!dirLight) {
        engine::Console::LogError("Missing light");
        // The keyword and the globals stay as they were. As Update ignores the result, the lookup
        // and the error come again on the next frame.
        return false;
    }
    const ShaderIDs& k = Ids();
    if (useFog)
        Shader::EnableKeyword(k.heightFog);
    else
        Shader::DisableKeyword(k.heightFog);
    // With useFog off the globals are still written; the shaders see 0 in the last slot of the
    // height parameters besides the disabled keyword.
    const float f = useFog ? 1.0f : 0.0f;
    // The slot order in the calls below is a contract with the shaders that read these globals.
    // With the default fields the distance parameters are (0, 100, 1, 0): start, end, falloff, and
    // 1 in the last slot only for AdditiveDistanceAndHeight.
    auto set = [](int id, Vector4 v) { Shader::SetGlobalVector(id, v); };
    set(k.baseParameters, Rgb(fogColorStart, fogIntensity));
    set(k.baseParameters2, Rgb(fogColorEnd, fogColorDuo));
    set(k.distanceParameters,
        Vector4(fotDistanceStart, fotDistanceEnd, fogDistanceFalloff,
                fogLayersMode == FogLayersMode::AdditiveDistanceAndHeight ? 1.0f : 0.0f));
    set(k.inscatteringColor, Rgb(DirectionalColor, DirectionalFalloff));
    set(k.lightDirection, Vector4(InscatteringDirection(), DirectionalIntensity));
    set(k.heightParameters, Vector4(fotHeightStart, fotHeightEnd, fogHeightFalloff, f));
    set(k.skyBox, Vector4(SkyBoxFogIntensity, SkyBoxFogHeight, SkyBoxFogBottom, SkyBoxFogFalloff));
    set(k.skyBox2, Vector4(SkyBoxFogFill, SkyBoxFogOffset, SkyBoxDistance, 0.0f));
    // Written as a single float, unlike its neighbours, and 1 whether or not useFog is set.
    Shader::SetGlobalFloat(k.functionParameter, 1.0f);
    set(k.skyBox3, Rgb(SkyBoxfogColor, SkyBoxFogDuo));
    return true;
}

// Uses the name, so it needs no ids when Apply never got as far as building them. The name must
// match the one in ShaderIDs.
void DistanceHeightFogController::OnDisable() { Shader::DisableKeyword("_ENABLE_HEIGHTFOG"); }

void RegisterDistanceHeightFogControllerType() {
    // The static's initializer runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        using C = DistanceHeightFogController;
        // Registered ahead of the class, whose fogLayersMode field has this type.
        reflect::Enum<C::FogLayersMode>("DistanceHeightFogController.FogLayersMode")
            .Value("MultiplyDistanceAndHeight", C::FogLayersMode::MultiplyDistanceAndHeight)
            .Value("AdditiveDistanceAndHeight", C::FogLayersMode::AdditiveDistanceAndHeight);
        // The strings are names of their own: renaming a member does not change them, and a new
        // field stays unknown to reflection until it is added here.
        reflect::Class<C>("DistanceHeightFogController")
            .Base<engine::Component>()
            .Field("dirLight", &C::dirLight)
            .Field("useFog", &C::useFog)
            .Field("fogLayersMode", &C::fogLayersMode)
            .Field("fogIntensity", &C::fogIntensity)
            .Field("fogColorStart", &C::fogColorStart)
            .Field("fogColorEnd", &C::fogColorEnd)
            .Field("fogColorDuo", &C::fogColorDuo)
            .Field("fotDistanceStart", &C::fotDistanceStart)
            .Field("fotDistanceEnd", &C::fotDistanceEnd)
            .Field("fogDistanceFalloff", &C::fogDistanceFalloff)
            .Field("fotHeightStart", &C::fotHeightStart)
            .Field("fotHeightEnd", &C::fotHeightEnd)
            .Field("fogHeightFalloff", &C::fogHeightFalloff)
            .Field("lightHeight", &C::lightHeight)
            .Field("lightAngle", &C::lightAngle)
            .Field("DirectionalIntensity", &C::DirectionalIntensity)
            .Field("DirectionalFalloff", &C::DirectionalFalloff)
            .Field("DirectionalColor", &C::DirectionalColor)
            .Field("SkyBoxfogColor", &C::SkyBoxfogColor)
            .Field("SkyBoxFogDuo", &C::SkyBoxFogDuo)
            .Field("SkyBoxFogIntensity", &C::SkyBoxFogIntensity)
            .Field("SkyBoxFogHeight", &C::SkyBoxFogHeight)
            .Field("SkyBoxFogBottom", &C::SkyBoxFogBottom)
            .Field("SkyBoxFogFalloff", &C::SkyBoxFogFalloff)
            .Field("SkyBoxFogFill", &C::SkyBoxFogFill)
            .Field("SkyBoxFogOffset", &C::SkyBoxFogOffset)
            .Field("SkyBoxDistance", &C::SkyBoxDistance);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
