/*
 * Turns the fog settings of a component into shader globals and one shader keyword. Apply finds a
 * light, sets the keyword from the two densities, then packs the settings of both layers and the
 * in-scattering into vectors. It runs on each update, so a changed field shows at the next one.
 * The globals are shared by the whole program, so with two enabled controllers the last to update
 * wins.
 */
#include "environment/ExponentialHeightFogController.h"

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

using render::Shader;

bool ExponentialHeightFogController::Apply() {
    // A light that was given is kept while it lives; a missing or destroyed one is replaced by the
    // light on this component's own node.
    if (!dirLight || !dirLight->IsAlive()) dirLight = node() ? node()->GetComponent<render::Light>() : nullptr;
    if (!dirLight) {
        engine::Console::LogError("Missing light");
        // Returns before the first write, so the keyword and the globals keep the values they had.
        return false;
    }
    // One layer with density is enough to keep the fog on; the keyword goes off when neither
    // density is above zero.
    if (fogDensity > 0.0f || fogDensity2 > 0.0f)
        Shader::EnableKeyword("_ENABLE_HEIGHTFOG");
    else
        Shader::DisableKeyword("_ENABLE_HEIGHTFOG");
    Shader::SetGlobalVector("ExponentialFogParameters",
                            Vector4(0.0f, fogHeightFalloff, 0.0f, startDistance));
    Shader::SetGlobalVector(
        "ExponentialFogParameters2",
        Vector4(0.0f, fogHeightFalloff2, fogDensity2 * DensityFactor2, fogHeight2));
    // The first layer is split over two vectors: its falloff and start distance went into
    // ExponentialFogParameters, its density and height go here. The second layer fits into one.
    Shader::SetGlobalVector(
        "ExponentialFogParameters3",
        Vector4(fogDensity * DensityFactor, fogHeight, 0.0f, fogCutoffDistance));
    const Color& d = directionalInscatteringColor;
    const float k = directionalInscatteringIntensity;
    Shader::SetGlobalVector("DirectionalInscatteringColor",
                            Vector4(d.r * k, d.g * k, d.b * k, directionalInscatteringExponent));
    // The shader gets the direction towards the light, hence the minus sign below. A light without
    // a node counts as facing (0, 0, 1), which is sent as (0, 0, -1).
    const Vector3 forward = dirLight->node() ? dirLight->node()->forward() : Vector3(0, 0, 1);
    Shader::SetGlobalVector("InscatteringLightDirection",
                            Vector4(-forward, directionalInscatteringStartDistance));
    const Color& f = fogInscatteringColor;
    // The last component is the share of the scene that stays visible at full fog: a maximum
    // opacity of 0.75 is sent as 0.25.
    Shader::SetGlobalVector("ExponentialFogColorParameter",
                            Vector4(f.r, f.g, f.b, 1.0f - fogMaxOpacity));
    Shader::SetGlobalFloat("_FogFunctionParameter", 0.0f);
    return true;
}

// Clears just the keyword; the vectors keep their last values until the next Apply writes them
// again.
void ExponentialHeightFogController::OnDisable() {
    Shader::DisableKeyword("_ENABLE_HEIGHTFOG");
}

void RegisterExponentialHeightFogControllerType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        using C = ExponentialHeightFogController;
        reflect::Class<C>("ExponentialHeightFogController")
            .Base<engine::Component>()
            .Field("dirLight", &C::dirLight)
            .Field("fogInscatteringColor", &C::fogInscatteringColor)
            .Field("startDistance", &C::startDistance)
            .Field("fogCutoffDistance", &C::fogCutoffDistance)
            .Field("DensityFactor", &C::DensityFactor)
            .Field("fogHeightFalloff", &C::fogHeightFalloff)
            .Field("DensityFactor2", &C::DensityFactor2)
            .Field("fogHeight2", &C::fogHeight2)
            .Field("fogHeightFalloff2", &C::fogHeightFalloff2)
            .Field("directionalInscatteringExponent", &C::directionalInscatteringExponent)
            .Field("directionalInscatteringStartDistance", &C::directionalInscatteringStartDistance)
            .Field("directionalInscatteringColor", &C::directionalInscatteringColor)
            .Field("directionalInscatteringIntensity", &C::directionalInscatteringIntensity)
            .Field("fogDensity", &C::fogDensity)
            .Field("fogDensity2", &C::fogDensity2)
            .Field("fogHeight", &C::fogHeight)
            .Field("fogMaxOpacity", &C::fogMaxOpacity);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
