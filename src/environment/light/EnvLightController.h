#pragma once
// Recolours a showcase scene from colours the scripts pass: four lights, the emissive and tint
// colours of six renderers' shared materials (each only while its material uses the shader it
// was made for), the scene's ambient light and the post-process vignette.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Light;
class Renderer;
class Volume;
}  // namespace stalwyn::render

namespace stalwyn::environment {

class EnvLightController : public engine::Component {
public:
    static constexpr const char* kEmissiveShaderName = "Corvane/Environment/Base_BaseEmissiveMap";
    static constexpr const char* kGroundShaderName = "Corvane/Environment/PlannarReflectGround";
    static constexpr const char* kUberShaderName = "Corvane/Effect/Uber";

    EnvLightController() : Component("EnvLightController") {}

    int m_nEmissiveColorID = 0;
    int m_nTintColorID = 0;
    int m_nMainColorID = 0;
    int m_nEmissionColorID = 0;
    /// Names of the shaders found at start; none when the engine has no such shader.
    std::optional<std::string> m_EmissiveShader;
    std::optional<std::string> m_GroundShader;
    std::optional<std::string> m_UberShader;

    std::shared_ptr<render::Light> m_MainLightOne;
    std::shared_ptr<render::Light> m_MainLightTwo;
    std::shared_ptr<render::Light> m_SpotLightOne;
    std::shared_ptr<render::Light> m_SpotLightTwo;
    std::shared_ptr<render::Volume> m_Post;
    std::shared_ptr<render::Renderer> m_Beijing1;
    std::shared_ptr<render::Renderer> m_Beijing3;
    std::shared_ptr<render::Renderer> m_Sprite;
    std::shared_ptr<render::Renderer> m_SpriteEdge;
    std::shared_ptr<render::Renderer> m_SpriteTwo;
    std::shared_ptr<render::Renderer> m_SpriteTwoEdge;

    /// Resolves the property ids and finds the three shaders by name.
    void Start() override;

    /// The first four colours go to the lights, the next eleven to the renderers, the last two to
    /// the ambient light and the vignette.
    void SetSceneColor(Color mainLightOneColor, Color mainLightTowColor, Color spotLightOneColor,
                       Color spotLightTwoColor, Color beijingOneEmission, Color beijingOnePBR,
                       Color spriteColor, Color spriteEmissionColor, Color spriteColorEdge,
                       Color spriteEmissionColorEdge, Color spriteTwoColor, Color spriteTwoEmissionColor,
                       Color spriteTwoColorEdge, Color spriteTwoEmissionColorEdge, Color beijingThree,
                       Color ambientColor, Color postVignetteColor);
    /// Each light that exists takes its colour.
    void SetLightColor(Color mainLightOneColor, Color mainLightTowColor, Color spotLightOneColor,
                       Color spotLightTwoColor);
    /// Each renderer that exists and whose shared material uses its shader takes its colours.
    void SetModelColor(Color beijingOneEmission, Color beijingOnePBR, Color spriteColor,
                       Color spriteEmissionColor, Color spriteColorEdge, Color spriteEmissionColorEdge,
                       Color spriteTwoColor, Color spriteTwoEmissionColor, Color spriteTwoColorEdge,
                       Color spriteTwoEmissionColorEdge, Color beijingThree);
    /// The scene's ambient light and, when the volume's profile has a vignette, its colour.
    void SetEnvColor(Color ambientColor, Color postVignetteColor);
};

void RegisterEnvLightControllerType();

}  // namespace stalwyn::environment
