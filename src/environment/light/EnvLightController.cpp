/*
 * Writes colours passed by the caller into lights, shared materials, the ambient light and a
 * vignette. Start looks up the property ids and shader names that the material writes depend on;
 * the light and environment writes work without it. SetSceneColor passes its arguments on to three
 * setters, which can also be called separately. A target that is missing, or a material with
 * another shader, is skipped silently and the remaining targets are still written.
 */
#include "environment/light/EnvLightController.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn::environment {

namespace {

/// The renderer's shared material when the renderer exists and the material uses `shader`.
std::shared_ptr<render::Material> MaterialOfShader(const std::shared_ptr<render::Renderer>& renderer,
                                                   const std::optional<std::string>& shader) {
    // The pointer can be set while the object behind it is already destroyed, so both are checked
    // before the renderer is used.
    if (!renderer || !engine::IsAlive(renderer)) return nullptr;
    auto material = renderer->sharedMaterial();
    // An empty shader name, as before Start or when the lookup found nothing, matches no material.
    // The comparison is by name, so a renderer whose material is switched to another shader stops
    // taking colours, and takes them again once a matching one is back.
    if (!material || !shader || material->shader() != *shader) return nullptr;
    return material;
}

void SetColorOf(const std::shared_ptr<render::Light>& light, Color color) {
    if (light && engine::IsAlive(light)) light->color = color;
}

}  // namespace

// Until this has run the shader names are empty, so SetModelColor changes nothing.
void EnvLightController::Start() {
    m_nEmissiveColorID = render::Shader::PropertyToID("_EmissiveColor");
    m_nTintColorID = render::Shader::PropertyToID("_Tint");
    m_nMainColorID = render::Shader::PropertyToID("_MainColor");
    m_nEmissionColorID = render::Shader::PropertyToID("_EmissionColor");
    m_EmissiveShader = render::Shader::Find(kEmissiveShaderName);
    m_GroundShader = render::Shader::Find(kGroundShaderName);
    m_UberShader = render::Shader::Find(kUberShaderName);
}

// All seventeen parameters have the same type, so swapped arguments compile without complaint.
// Keep the order in step with the calls below and with the script callers.
void EnvLightController::SetSceneColor(Color mainLightOneColor, Color mainLightTowColor,
                                       Color spotLightOneColor, Color spotLightTwoColor,
                                       Color beijingOneEmission, Color beijingOnePBR, Color spriteColor,
                                       Color spriteEmissionColor, Color spriteColorEdge,
                                       Color spriteEmissionColorEdge, Color spriteTwoColor,
                                       Color spriteTwoEmissionColor, Color spriteTwoColorEdge,
                                       Color spriteTwoEmissionColorEdge, Color beijingThree,
                                       Color ambientColor, Color postVignetteColor) {
    SetLightColor(mainLightOneColor, mainLightTowColor, spotLightOneColor, spotLightTwoColor);
    SetModelColor(beijingOneEmission, beijingOnePBR, spriteColor, spriteEmissionColor, spriteColorEdge,
                  spriteEmissionColorEdge, spriteTwoColor, spriteTwoEmissionColor, spriteTwoColorEdge,
                  spriteTwoEmissionColorEdge, beijingThree);
    SetEnvColor(ambientColor, postVignetteColor);
}

// The four lights are independent: one that is missing does not stop the others. The parameter
// mainLightTowColor is the colour of m_MainLightTwo.
void EnvLightController::SetLightColor(Color mainLightOneColor, Color mainLightTowColor,
                                       Color spotLightOneColor, Color spotLightTwoColor) {
    SetColorOf(m_MainLightOne, mainLightOneColor);
    SetColorOf(m_MainLightTwo, mainLightTowColor);
    SetColorOf(m_SpotLightOne, spotLightOneColor);
    SetColorOf(m_SpotLightTwo, spotLightTwoColor);
}

// The colours go into shared materials, so any other renderer using the same material shows them
// too.
void EnvLightController::SetModelColor(Color beijingOneEmission, Color beijingOnePBR, Color spriteColor,
                                       Color spriteEmissionColor, Color spriteColorEdge,
                                       Color spriteEmissionColorEdge, Color spriteTwoColor,
                                       Color spriteTwoEmissionColor, Color spriteTwoColorEdge,
                                       Color spriteTwoEmissionColorEdge, Color beijingThree) {
    // The first colour goes to the emissive property and the second to the tint; both are written
    // or neither is.
    if (auto m = MaterialOfShader(m_Beijing1, m_EmissiveShader)) {
        m->SetColor(m_nEmissiveColorID, beijingOneEmission);
        m->SetColor(m_nTintColorID, beijingOnePBR);
    }
    // The four sprite renderers share one rule: the uber shader is required, then the main and
    // emission colours are set as a pair.
    const auto sprite = [&](const std::shared_ptr<render::Renderer>& renderer, Color main, Color emission) {
        if (auto m = MaterialOfShader(renderer, m_UberShader)) {
            m->SetColor(m_nMainColorID, main);
            m->SetColor(m_nEmissionColorID, emission);
        }
    };
    // The calls run in a different order from the parameters, which list each sprite's edge
    // colours right after its own. If two of these renderers share a material the later call wins,
    // so m_SpriteTwoEdge would override m_Sprite.
    sprite(m_Sprite, spriteColor, spriteEmissionColor);
    sprite(m_SpriteTwo, spriteTwoColor, spriteTwoEmissionColor);
    sprite(m_SpriteEdge, spriteColorEdge, spriteEmissionColorEdge);
    sprite(m_SpriteTwoEdge, spriteTwoColorEdge, spriteTwoEmissionColorEdge);
    // The ground material takes a tint only.
    if (auto m = MaterialOfShader(m_Beijing3, m_GroundShader)) m->SetColor(m_nTintColorID, beijingThree);
}

// The ambient light is a global render setting and is written first, so it changes even when there
// is no volume.
void EnvLightController::SetEnvColor(Color ambientColor, Color postVignetteColor) {
    render::RenderSettings::setAmbientLight(ambientColor);
    if (!m_Post || !engine::IsAlive(m_Post) || !m_Post->profile) return;
    // Only the colour's value is written; a profile without a vignette is left as it is, and none
    // is added.
    if (auto vignette = m_Post->profile->Get<render::Vignette>()) vignette->color.value = postVignetteColor;
}

// The static initialiser runs the registration on the first call only, so repeated calls are
// harmless.
void RegisterEnvLightControllerType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        // Registers the eleven object references. The property ids and shader names are left out
        // because Start fills them in.
        reflect::Class<EnvLightController>("EnvLightController")
            .Base<engine::Component>()
            .Field("m_MainLightOne", &EnvLightController::m_MainLightOne)
            .Field("m_MainLightTwo", &EnvLightController::m_MainLightTwo)
            .Field("m_SpotLightOne", &EnvLightController::m_SpotLightOne)
            .Field("m_SpotLightTwo", &EnvLightController::m_SpotLightTwo)
            .Field("m_Post", &EnvLightController::m_Post)
            .Field("m_Beijing1", &EnvLightController::m_Beijing1)
            .Field("m_Beijing3", &EnvLightController::m_Beijing3)
            .Field("m_Sprite", &EnvLightController::m_Sprite)
            .Field("m_SpriteEdge", &EnvLightController::m_SpriteEdge)
            .Field("m_SpriteTwo", &EnvLightController::m_SpriteTwo)
            .Field("m_SpriteTwoEdge", &EnvLightController::m_SpriteTwoEdge);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
