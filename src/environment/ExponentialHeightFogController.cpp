#include "environment/ExponentialHeightFogController.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Shader.h"

namespace stalwyn::environment {

using render::Shader;

void ExponentialHeightFogController::Apply() const {
    if (fogDensity > 0.0f || fogDensity2 > 0.0f)
        Shader::EnableKeyword("_ENABLE_HEIGHTFOG");
    else
        Shader::DisableKeyword("_ENABLE_HEIGHTFOG");
    Shader::SetGlobalVector("ExponentialFogParameters",
                            Vector4(0.0f, fogHeightFalloff, 0.0f, startDistance));
    Shader::SetGlobalVector(
        "ExponentialFogParameters2",
        Vector4(0.0f, fogHeightFalloff2, fogDensity2 * DensityFactor2, fogHeight2));
    Shader::SetGlobalVector(
        "ExponentialFogParameters3",
        Vector4(fogDensity * DensityFactor, fogHeight, 0.0f, fogCutoffDistance));
    const Color& d = directionalInscatteringColor;
    const float k = directionalInscatteringIntensity;
    Shader::SetGlobalVector("DirectionalInscatteringColor",
                            Vector4(d.r * k, d.g * k, d.b * k, directionalInscatteringExponent));
    const Vector3 forward = node() ? node()->forward() : Vector3(0, 0, 1);
    Shader::SetGlobalVector("InscatteringLightDirection",
                            Vector4(-forward, directionalInscatteringStartDistance));
    const Color& f = fogInscatteringColor;
    Shader::SetGlobalVector("ExponentialFogColorParameter",
                            Vector4(f.r, f.g, f.b, 1.0f - fogMaxOpacity));
    Shader::SetGlobalFloat("_FogFunctionParameter", 0.0f);
}

void ExponentialHeightFogController::OnDisable() {
    Shader::DisableKeyword("_ENABLE_HEIGHTFOG");
}

void RegisterExponentialHeightFogControllerType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        using C = ExponentialHeightFogController;
        reflect::Class<C>("ExponentialHeightFogController")
            .Base<engine::Component>()
            .Field("fogDensity", &C::fogDensity)
            .Field("fogDensity2", &C::fogDensity2)
            .Field("fogHeight", &C::fogHeight)
            .Field("fogMaxOpacity", &C::fogMaxOpacity);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
