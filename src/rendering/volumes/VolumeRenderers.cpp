/*
 * Copies each effect's blended values into its material and records the draws that carry the image
 * from source to dest. The data asset loads the materials and creates the renderers on first use,
 * and the list order is the drawing order. The two radial steps share one material and split the
 * work between them, so they must stay adjacent and in order. Render methods use material_ without
 * a null check, so IsActive must have returned true before they are called. The two glitches also
 * keep a clock of their own that moves only when they draw.
 */
#include "rendering/volumes/VolumeRenderers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/Console.h"
#include "platform/device/Screen.h"
#include "platform/render/Shader.h"

namespace stalwyn::rendering {

namespace {
// Property ids, looked up once: a frame's material writes go by id.
int Id(const char* name) { return render::Shader::PropertyToID(name); }
// These are filled during static initialisation, so the id lookups have to work before any
// renderer or material exists.
const int kParams = Id("_Params"), kParams2 = Id("_Params2"), kParams3 = Id("_Params3"), kChroma = Id("_Chroma_Params"),
          kChroma2 = Id("_Chroma_Params2"), kOffset = Id("_Offset"), kGray = Id("_GrayFactor"), kFade = Id("_FadeFactor"),
          kFadeColor = Id("_FadeColor"), kStencilRef = Id("_StencilRef"), kStencilComp = Id("_StencilComp"),
          kStencilPassOp = Id("_StencilPassOp"), kStencilReadMask = Id("_StencilReadMask"),
          kTargetColor = Id("_TargetColor"), kProgress = Id("_Progress");
const int kMainTexId = render::PipelineId("_MainTex");
const int kSourceTexId = render::PipelineId("_SourceTex");

Vector4 Of(Color c) { return {c.r, c.g, c.b, c.a}; }

/// The stencil-limited form of a glitch: the image copied, then the effect drawn over the pixels
/// that pass the stencil test.
template <class V>
void GlitchDraw(CommandBuffer& cmd, render::Material& m, const V& v, RenderTargetId source, RenderTargetId depth,
                RenderTargetId dest) {
    // DrawMesh takes no source argument, so the stencil path below gets its image through this
    // global texture.
    cmd.SetGlobalTexture(kMainTexId, source);
    // With no compare function the effect covers the whole image and neither the copy nor the
    // depth target is needed.
    if (v.StencilComp.value == 0) {
        cmd.Blit(source, dest, &m, -1);
        return;
    }
    // Pixels that fail the stencil test are never touched by the effect, so they must already hold
    // the plain image.
    cmd.Blit(source, dest);
    // The colour is loaded to keep the copy just made, and the depth target is loaded because the
    // test compares with the stencil values already in it.
    cmd.SetRenderTarget(dest, render::LoadAction::Load, render::StoreAction::Store, depth, render::LoadAction::Load,
                        render::StoreAction::DontCare);
    m.SetInt(kStencilRef, v.StencilRef.value);
    m.SetInt(kStencilComp, v.StencilComp.value);
    m.SetInt(kStencilPassOp, v.StencilPassOp.value);
    cmd.DrawMesh(&m, 0, 0);
}
}  // namespace

float AdvanceGlitchTime(float timeX, float deltaTime) {
    // A frame time that is NaN or infinite counts as 0; a NaN added once would stay in the clock,
    // as it also fails the comparison below.
    const float t = timeX + (std::isfinite(deltaTime) ? deltaTime : 0.0f);
    // The excess is dropped, not carried over: 99.5 + 0.75 = 100.25 gives 0, while a sum of
    // exactly 100 is kept.
    return t > 100.0f ? 0.0f : t;
}

void CircleBlurRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId, RenderTargetId dest,
                                const RenderingData&) {
    const auto& s = settings();
    material_->SetVector(kParams, {s.CircleBlurRadian.value, s.CircleBlurCenterX.value, s.CircleBlurCenterY.value,
                                   s.CircleBlurRange.value});
    // Without a blur the image is still copied, so that dest holds a complete picture for the next
    // step.
    if (s.CircleBlurRadian.value == 0.0f)
        cmd.Blit(source, dest);
    else
        cmd.Blit(source, dest, material_.get(), s.QualityLevel.value);
}

void RadialBlurRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId, RenderTargetId dest,
                                const RenderingData&) {
    const auto& s = settings();
    // Scales the profile's range down for the shader: a radius of -1 to 1 becomes -0.02 to 0.02,
    // and a fringe intensity of 1 becomes 0.05 below.
    material_->SetVector(kParams, {s.BlurRadius.value * 0.02f, s.RadialCenterX.value, s.RadialCenterY.value,
                                   s.BlurStartRadius.value});
    material_->SetFloat(kChroma, s.ChromaticAberrationIntensity.value * 0.05f);
    material_->SetFloat(kChroma2, s.ChromaticAberrationOffsetEnable.value ? 1.0f : 0.0f);
    // The blur has precedence, and the fringe is drawn here only when there is no blur; with both
    // on it is left to RadialBlurRendererTwo. With both at 0 nothing is written to dest, a case
    // IsActive rules out.
    if (s.BlurRadius.value != 0.0f)
        cmd.Blit(source, dest, material_.get(), s.QualityLevel.value);
    else if (s.ChromaticAberrationIntensity.value > 0.0f)
        cmd.Blit(source, dest, material_.get(), 7);
}

void RadialBlurRendererTwo::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId, RenderTargetId dest,
                                   const RenderingData&) {
    const auto& s = settings();
    // Runs the fringe only on top of a blur. With radius 0.3 and intensity 0.5 the first step
    // blurs and this one adds pass 7; with radius 0 the first step has already drawn pass 7, so a
    // copy here keeps the fringe from being applied twice.
    if (s.BlurRadius.value != 0.0f && s.ChromaticAberrationIntensity.value > 0.0f)
        cmd.Blit(source, dest, material_.get(), 7);
    else
        cmd.Blit(source, dest);
}

DualKawaseBlurRenderer::DualKawaseBlurRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.DualKawaseBlur) {
    profilingSampler = "DualKawaseBlur";
    // Names are made for all 16 levels up front, so no strings are built while rendering; the
    // targets themselves are requested per frame.
    for (int i = 0; i < k_MaxPyramidSize; ++i)
        m_Pyramid[static_cast<size_t>(i)] = {RenderTargetId::Named("_BlurMipDown" + std::to_string(i)),
                                             RenderTargetId::Named("_BlurMipUp" + std::to_string(i))};
}

void DualKawaseBlurRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId, RenderTargetId dest,
                                    const RenderingData&) {
    const auto& s = settings();
    material_->SetFloat(kOffset, s.BlurRadius.value);
    const int iterations = std::clamp(s.Iteration.value, 1, 8);
    // A scale below 1 would make the first level larger than the screen, and 0 would divide by
    // zero.
    const float scale = std::max(1.0f, s.RTDownScaling.value);
    // The size is truncated and kept at 1 pixel or more. On a 1920x1080 screen with scale 2 and
    // four iterations the levels are 960x540, 480x270, 240x135 and 120x67.
    int w = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::width()) / scale));
    int h = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::height()) / scale));
    RenderTargetId last = source;
    for (int i = 0; i < iterations; ++i) {
        const Level& level = m_Pyramid[static_cast<size_t>(i)];
        const render::RenderTextureDescriptor d{w, h, 0, render::GraphicsFormat::Default, engine::FilterMode::Bilinear};
        cmd.GetTemporaryRT(level.down, d);
        // The up target has the same size as its down target, so the way back passes through the
        // same resolutions.
        cmd.GetTemporaryRT(level.up, d);
        cmd.Blit(last, level.down, material_.get(), -1);
        last = level.down;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // Starts one level above the smallest, whose down target is the input. With four iterations
    // the path is down3, up2, up1, up0; with one iteration the loop is skipped and down0 goes
    // straight to the final blit.
    for (int i = iterations - 2; i >= 0; --i) {
        const Level& level = m_Pyramid[static_cast<size_t>(i)];
        cmd.Blit(last, level.up, material_.get(), -1);
        last = level.up;
    }
    cmd.Blit(last, dest, material_.get(), 1);
    for (int i = 0; i < iterations; ++i) {
        const Level& level = m_Pyramid[static_cast<size_t>(i)];
        if (level.down != last) cmd.ReleaseTemporaryRT(level.down);
        if (level.up != last) cmd.ReleaseTemporaryRT(level.up);
    }
}

void GlitchImageBlockRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId depth,
                                      RenderTargetId dest, const RenderingData& data) {
    const auto& s = settings();
    // The clock moves only in Render, so it stands still while the effect is inactive and goes on
    // from there.
    TimeX = AdvanceGlitchTime(TimeX, data.deltaTime);
    // Time and speed reach the shader as one product, at most 50 with the default speed of 0.5;
    // the analog noise passes the two separately.
    material_->SetVector(kParams, {TimeX * s.Speed.value, s.Amount.value, s.Fade.value, 0.0f});
    material_->SetVector(kParams2, {s.BlockLayer1_U.value, s.BlockLayer1_V.value, s.BlockLayer2_U.value,
                                    s.BlockLayer2_V.value});
    material_->SetVector(kParams3, {s.RGBSplitIndensity.value, s.BlockLayer1_Indensity.value,
                                    s.BlockLayer2_Indensity.value, 0.0f});
    GlitchDraw(cmd, *material_, s, source, depth, dest);
}

void GlitchAnalogNoiseRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId depth,
                                       RenderTargetId dest, const RenderingData& data) {
    const auto& s = settings();
    TimeX = AdvanceGlitchTime(TimeX, data.deltaTime);
    material_->SetVector(kParams, {s.NoiseSpeed.value, s.NoiseFading.value, s.LuminanceJitterThreshold.value, TimeX});
    GlitchDraw(cmd, *material_, s, source, depth, dest);
}

void ScreenEffectRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId, RenderTargetId dest,
                                  const RenderingData&) {
    const auto& s = settings();
    material_->SetFloat(kGray, s.GrayFactor.value);
    material_->SetFloat(kFade, s.FadeFactor.value);
    material_->SetColor(kFadeColor, s.FadeColor.value);
    cmd.Blit(source, dest, material_.get(), -1);
}

void UniqueSkillVolumeRenderer::Render(CommandBuffer& cmd, RenderTargetId source, RenderTargetId sourceDepth,
                                       RenderTargetId dest, const RenderingData&) {
    const auto& s = settings();
    // Leaves dest as it was: at a progress of 0 there is no copy of the source either.
    if (!s.IsActive()) return;
    material_->SetFloat(kStencilReadMask, 1.0f);
    material_->SetVector(kTargetColor, Of(s.TargetColor.value));
    material_->SetFloat(kProgress, s.Progress.value);
    cmd.SetGlobalTexture(kSourceTexId, source);
    // Dest is loaded, not cleared, so whatever the draw doesn't cover keeps its earlier content;
    // the source is only available as a texture.
    cmd.SetRenderTarget(dest, render::LoadAction::Load, render::StoreAction::Store, sourceDepth,
                        render::LoadAction::Load, render::StoreAction::Store);
    cmd.DrawMesh(material_.get(), 0, -1);
}

// --- the asset -------------------------------------------------------------------------------

std::shared_ptr<render::Material> VolumeMaterialLibrary::Load(const std::string& shader) {
    if (shader.empty()) {
        engine::Console::LogError(
            "Missing shader. volume renderer will not execute. Check for missing reference in the volume renderer "
            "data resources.");
        return nullptr;
    }
    // The null material keeps IsActive false, so an unsupported effect drops out and the others
    // still run.
    if (!render::Shader::Find(shader)) return nullptr;  // not supported on this device
    auto material = std::make_shared<render::Material>(shader, shader);
    return material;
}

// Each shader is loaded on its own, so one that fails leaves only its own material null.
VolumeMaterialLibrary::VolumeMaterialLibrary(const VolumeRendererData& data)
    : Blit(Load(data.Shaders.BlitPS)),
      TwistBlur(Load(data.Shaders.TwistPS)),
      RadiaBlur(Load(data.Shaders.RadialBlurPS)),
      DualKawaseBlur(Load(data.Shaders.DualKawaseBlurPS)),
      ScreenEffect(Load(data.Shaders.ScreenEffectPS)),
      GlitchImageBlock(Load(data.Shaders.GlitchImageBlockPS)),
      GlitchAnalogNoise(Load(data.Shaders.GlitchAnalogNoisePS)),
      UniqueSkill(Load(data.Shaders.UniqueSkillPS)) {}

const std::vector<std::unique_ptr<AbstractVolumeRenderer>>& VolumeRendererData::GetVolumeRenderers() {
    // The shader names are read during the first call alone; changing Shaders afterwards has no
    // effect on the list.
    if (!m_VolumeRenderers.empty()) return m_VolumeRenderers;
    materials_ = std::make_unique<VolumeMaterialLibrary>(*this);
    const auto& m = *materials_;
    m_VolumeRenderers.push_back(std::make_unique<CircleBlurRenderer>(m));
    // Must come directly before RadialBlurRendererTwo, which sets no material values and takes
    // this step's output as its input.
    m_VolumeRenderers.push_back(std::make_unique<RadialBlurRenderer>(m));
    m_VolumeRenderers.push_back(std::make_unique<RadialBlurRendererTwo>(m));
    m_VolumeRenderers.push_back(std::make_unique<DualKawaseBlurRenderer>(m));
    m_VolumeRenderers.push_back(std::make_unique<GlitchImageBlockRenderer>(m));
    m_VolumeRenderers.push_back(std::make_unique<GlitchAnalogNoiseRenderer>(m));
    m_VolumeRenderers.push_back(std::make_unique<ScreenEffectRenderer>(m));
    m_VolumeRenderers.push_back(std::make_unique<UniqueSkillVolumeRenderer>(m));
    return m_VolumeRenderers;
}

}  // namespace stalwyn::rendering
