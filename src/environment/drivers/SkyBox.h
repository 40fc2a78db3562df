#pragma once
// The sky of a look: sky, cloud, sun and hill textures with their tints, the sun size and the
// volume-light strength; and the sky materials they are written into.
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weather/Skybox.h"

namespace stalwyn::environment {

/// The scene's sky pieces: the camera's sky-box component and the sun and hill renderers.
struct SkyBoxData {
    using ContentRecord = void;  // content writes it as a nested object
    std::shared_ptr<render::Skybox> m_Skybox;
    std::shared_ptr<render::MeshRenderer> m_Sun;
    std::shared_ptr<render::MeshRenderer> m_Hill;
    void Reset() { *this = SkyBoxData{}; }
};

/// A texture reference; a destroyed texture counts as none.
using SkyTexture = std::shared_ptr<engine::Object>;
bool SameTexture(const SkyTexture& a, const SkyTexture& b);

struct SkyBox {
    using ContentRecord = void;  // content writes it as a nested object
    int32_t m_Queue = 0;
    SkyTexture m_SkyTex;
    Color m_SkyColor{1, 1, 1, 1};
    SkyTexture m_CloudTex;
    Color m_CloudColor{1, 1, 1, 1};
    SkyTexture m_SunTex;
    Color m_SunColor{1, 1, 1, 1};
    float m_SunSize = 1.0f;
    SkyTexture m_HillTex;
    Color m_HillColor{1, 1, 1, 1};
    float m_VolumeLightStrength = 1.0f;

    static constexpr const char* SKY_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* SKY_COLOR_PARAMS = "_Tint";
    static constexpr const char* SKY_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* SKY_COLOR1_PARAMS = "_Tint1";
    static constexpr const char* CLOUD_TEXTURE_PARAMS = "_TexCloud";
    static constexpr const char* CLOUD_COLOR_PARAMS = "_TintCloud";
    static constexpr const char* CLOUD_TEXTURE1_PARAMS = "_TexCloud1";
    static constexpr const char* CLOUD_COLOR1_PARAMS = "_TintCloud1";
    static constexpr const char* SKY_BLEND_RATE_PARAMS = "_SkyBlendRate";
    static constexpr const char* SUN_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* SUN_COLOR_PARAMS = "_Tint";
    static constexpr const char* SUN_SIZE_PARAMS = "_Size";
    static constexpr const char* SUN_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* SUN_COLOR1_PARAMS = "_Tint1";
    static constexpr const char* HILL_TEXTURE_PARAMS = "_Tex";
    static constexpr const char* HILL_COLOR_PARAMS = "_Tint";
    static constexpr const char* HILL_TEXTURE1_PARAMS = "_Tex1";
    static constexpr const char* HILL_COLOR1_PARAMS = "_Tint1";
    static constexpr const char* BLEND_SKY_KEYWORD = "_BLEND_2_SKY";

    static SkyBox DefaultBase() { return {}; }
    static SkyBox Default() { return {}; }
    static SkyBox DefaultQueue(int queue) {
        SkyBox s;
        s.m_Queue = queue;
        return s;
    }
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    static bool NeedBlendSky(const SkyBox& a, const SkyBox& b);
    static bool NeedBlendSun(const SkyBox& a, const SkyBox& b);
    static bool NeedBlendHill(const SkyBox& a, const SkyBox& b);
    static bool NeedBlend(const SkyBox& a, const SkyBox& b);
    /// Same textures, colours equal within a squared distance of 1e-10, sizes exactly equal; the
    /// queue is not compared.
    bool IsSame(const SkyBox& other) const;

    void CombineWith(const SkyBox& other);
    static void CheckAndCombineQueue(SkyBox& a, SkyBox& b);
    /// Copies `other` into this record, touching a texture reference only where it changes (the
    /// blend tree's nodes take mostly the same textures every frame).
    void AssignFrom(const SkyBox& other);
    static SkyBox Lerp(SkyBox a, SkyBox b, float t);
    static void LerpInto(const SkyBox& a, const SkyBox& b, float t, SkyBox& out);

    void ApplySkyParamsImpl(render::Material& material) const;
    void ApplySunParamsImpl(render::Material& material) const;
    void ApplyHillParamsImpl(render::Material& material) const;
    /// The volume light is written nowhere.
    void ApplyVolumeLightImpl(const void* /*volume*/) const {}
    /// One sky into whichever of the materials exist.
    void ApplyParams(render::Material* sky, render::Material* sun, render::Material* hill) const;
    /// Two skies blended by `percent`.
    static void ApplyParams(render::Material* sky, render::Material* sun, render::Material* hill, const SkyBox& a,
                            const SkyBox& b, float percent);
};

}  // namespace stalwyn::environment
