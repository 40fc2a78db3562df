/*
 * Records the rendering of one camera onto a command buffer. RenderCamera derives the target
 * descriptions, queues the built-in passes and those of features and the extension, sorts them by
 * event and executes them in turn. The built-in passes share one class that switches on a kind and
 * keeps its working state in the renderer. Post-processing steps hand the image along a
 * source/destination chain over two colour buffers, and the renderer's front buffer is made to
 * match where the chain ended. A base camera sets up the buffers that later cameras of its stack
 * go on drawing into, so it has to come first.
 */
#include "platform/render/pipeline/PipelineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/pipeline/TemporalAA.h"

namespace stalwyn::render {

namespace {
// The order matches the order in which the constructor fills stock_, and RenderCamera picks passes
// from stock_ by literal index. A new kind belongs at the end of both, or those indices shift.
enum class Stock { Shadows, Opaque, Skybox, CopyColor, CopyDepth, Transparent, PostProcess, FinalBlit, ColorGradingLut, FinalPost, MotionVectors, GBuffer, DeferredLighting };

// Upper limit of the bloom chain. RecordBloom clamps the requested level count to it, because the
// bloomDown and bloomUp arrays hold this many targets.
constexpr int kBloomLevels = 16;

// Names resolved once, so that recording a frame builds no strings. Some members share a name:
// bloomParams and paniniParams both stand for "_Params", so each step has to write that vector
// itself just before its own draws and can't count on an earlier value.
struct Ids {
    int srgbToLinear = PipelineId("_SRGB_TO_LINEAR_CONVERSION");
    int linearToSrgb = PipelineId("_LINEAR_TO_SRGB_CONVERSION");
    int forwardTag = PipelineId("UniversalForward");
    int shadowCasterTag = PipelineId("ShadowCaster");
    int skyboxTag = PipelineId("Skybox");
    int gbufferTag = PipelineId("UniversalGBuffer");
    int forwardOnlyTag = PipelineId("UniversalForwardOnly");
    int motionVectorsTag = PipelineId("MotionVectors");
    int isInUICamera = PipelineId("_IsInUICamera");
    RenderTargetId shadowMap = RenderTargetId::Named("_MainLightShadowmapTexture");
    int lutParams = PipelineId("_Lut_Params");
    int internalLut = PipelineId("_InternalLut");
    int userLutParams = PipelineId("_UserLut_Params");
    int hdrGrading = PipelineId("_HDR_GRADING");
    int bloomParams = PipelineId("_Params");
    int bloomHq = PipelineId("_BLOOM_HQ");
    int bloomLq = PipelineId("_BLOOM_LQ");
    int sourceTexLowMip = PipelineId("_SourceTexLowMip");
    int bloomTexture = PipelineId("_Bloom_Texture");
    int uberBloomParams = PipelineId("_Bloom_Params");
    int bloomScope = PipelineId("Bloom");
    int uberScope = PipelineId("UberPost");
    int fxaa = PipelineId("_FXAA");
    int pointSampling = PipelineId("_POINT_SAMPLING");
    int fsr = PipelineId("_FSR");
    int sourceSize = PipelineId("_SourceSize");
    RenderTargetId gbuffer[3] = {RenderTargetId::Named("_GBuffer0"), RenderTargetId::Named("_GBuffer1"),
                                 RenderTargetId::Named("_GBuffer2")};
    int rcas = PipelineId("_RCAS");
    int rcasParams = PipelineId("_RcasParams");
    int taaScope = PipelineId("TemporalAA");
    int prevViewProj = PipelineId("_PrevViewProjMatrix");
    int viewProj = PipelineId("_NonJitteredViewProjMatrix");
    int motionVectorTexture = PipelineId("_MotionVectorTexture");
    int gaussianScope = PipelineId("GaussianDepthOfField");
    int bokehScope = PipelineId("BokehDepthOfField");
    int cocParams = PipelineId("_CoCParams");
    int highQualitySampling = PipelineId("_HIGH_QUALITY_SAMPLING");
    RenderTargetId fullCoC = RenderTargetId::Named("_FullCoCTexture");
    int motionBlurScope = PipelineId("MotionBlur");
    int intensity = PipelineId("_Intensity");
    int clamp = PipelineId("_Clamp");
    int paniniScope = PipelineId("PaniniProjection");
    int paniniParams = PipelineId("_Params");
    int paniniGeneric = PipelineId("_GENERIC");
    int paniniUnit = PipelineId("_UNIT_DISTANCE");
    int stopNaNScope = PipelineId("StopNaNs");
    int smaaScope = PipelineId("SMAA");
    int smaaMetrics = PipelineId("_Metrics");
    int smaaBlendTexture = PipelineId("_BlendTexture");
    int smaaPresets[3] = {PipelineId("_SMAA_PRESET_LOW"), PipelineId("_SMAA_PRESET_MEDIUM"),
                          PipelineId("_SMAA_PRESET_HIGH")};
    RenderTargetId smaaEdges = RenderTargetId::Named("_EdgeTexture");
    RenderTargetId smaaBlend = RenderTargetId::Named("_BlendTexture");
    RenderTargetId bloomDown[kBloomLevels], bloomUp[kBloomLevels];
    Ids() {
        for (int i = 0; i < kBloomLevels; ++i) {
            bloomDown[i] = RenderTargetId::Named("_BloomMipDown" + std::to_string(i));
            bloomUp[i] = RenderTargetId::Named("_BloomMipUp" + std::to_string(i));
        }
    }
};
// Built on the first call rather than at program start, so PipelineId isn't called during static
// initialisation on behalf of this table.
const Ids& K() {
    static const Ids ids;
    return ids;
}

/// Temporal anti-aliasing's sharpening step is asked for.
bool TemporalSharpening(const CameraData& c) {
    // Asked both by NeedsFinalPostPass, which decides whether the final pass is queued, and by
    // that pass when it sets its keyword. Sharing the test keeps the two decisions in step.
    return c.IsTemporalAAEnabled() && c.taaSettings.contrastAdaptiveSharpening > 0.0f;
}
}  // namespace

// One object per built-in pass, holding nothing but its kind. What a pass needs comes from the
// renderer and the camera data at execution time, so the same objects serve camera after camera.
class PipelineRenderer::StockPass final : public RenderPass {
public:
    StockPass(const char* name, int event, Stock kind) : RenderPass(name, event), kind_(kind) {}

    void Execute(PipelineRenderer& r, CommandBuffer& cmd, const RenderingData& data) override {
        const CameraData& c = data.cameraData;
        // A base camera starts its targets afresh, while another camera in the stack loads what
        // was drawn before it.
        const bool base = c.renderType == engine::Camera::RenderType::Base;
        switch (kind_) {
            case Stock::Shadows:
                cmd.SetRenderTarget(K().shadowMap, LoadAction::Clear, StoreAction::Store);
                cmd.ClearRenderTarget(true, false, Color{0, 0, 0, 0});
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), K().shadowCasterTag);
                break;
            case Stock::Opaque: {
                cmd.SetRenderTarget(r.cameraColorTarget(), base ? LoadAction::Clear : LoadAction::Load,
                                    StoreAction::Store, r.cameraDepthTarget(),
                                    base ? LoadAction::Clear : LoadAction::Load, StoreAction::Store);
                // With no camera object the flags count as Skybox: depth is cleared and colour is
                // not, since the sky is expected to cover it.
                const auto flags = c.camera ? c.camera->clearFlags : engine::Camera::ClearFlags::Skybox;
                // A base camera clears depth unless its flags are Nothing, and colour only for
                // SolidColor. An overlay clears only with the Depth flag, and then depth alone:
                // `base &&` makes the colour argument false, so the image beneath survives.
                if (base || flags == engine::Camera::ClearFlags::Depth)
                    cmd.ClearRenderTarget(flags != engine::Camera::ClearFlags::Nothing,
                                          base && flags == engine::Camera::ClearFlags::SolidColor,
                                          c.camera ? c.camera->backgroundColor : Color{0, 0, 0, 1});
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), K().forwardTag);
                break;
            }
            // Sets no target of its own, so the sky lands on whatever is still bound, normally the
            // colour and depth of the opaque pass. A pass sorted in between that binds something
            // else would redirect it.
            case Stock::Skybox: cmd.DrawRenderers(c.cullingMask, RenderQueueRange::All(), K().skyboxTag); break;
            case Stock::CopyColor: cmd.Blit(r.cameraColorTarget(), r.opaqueTexture()); break;
            case Stock::CopyDepth:
                // The copy goes into a separate texture because the passes after it still have the
                // camera depth bound as their depth target while shaders sample the copy.
                cmd.GetTemporaryRT(r.copiedDepthTexture(), r.copiedDepthDescriptor());
                cmd.Blit(r.cameraDepthTarget(), r.copiedDepthTexture(), &r.copyMaterial(), 0);
                cmd.SetGlobalTexture(r.copiedDepthTexture().id, r.copiedDepthTexture());
                break;
            case Stock::Transparent:
                // Written for both outcomes, so the 1 of a gamma-space UI camera doesn't linger
                // for the next one. RenderCamera lowers the flag at the start of each camera.
                cmd.SetGlobalFloat(K().isInUICamera, r.m_UIGammaSpace ? 1.0f : 0.0f);
                // Bound again because the copy and motion vector passes sorted after the skybox
                // may have left another target. Both attachments are loaded: the transparents
                // blend over the opaque image and test against its depth.
                cmd.SetRenderTarget(r.cameraColorTarget(), LoadAction::Load, StoreAction::Store, r.cameraDepthTarget(),
                                    LoadAction::Load, StoreAction::Store);
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Transparent(), K().forwardTag);
                break;
            case Stock::PostProcess: {
                // The final 1 stands for the uber composite, which runs whatever else is on.
                PostProcessChain chain{r.cameraColorTarget(), r.backColorBuffer(), r.cameraDepthTarget(), 1};
                auto* ext = RenderPipeline::extension();
                const StockPostSettings& fx = r.stockPost();
                const auto plan = TAAUPostProcessExecutionPlan::Build(c.IsLegacyTAAEnabled(), c.IsTAAUEnabled());
                TaaPersistentData* history = c.taaPersistentData;
                // Switched off before any step is recorded, and again by RecordTemporalUpsampling
                // when it's done, so the flag isn't left on from an earlier frame.
                if (history) history->SetExposeCurrentOutputToConsumers(false);
                const bool smaa = c.antialiasing == engine::Camera::AntialiasingMode::SubpixelMorphological;
                // Counts the steps before the first one runs, so a step can tell how many follow
                // it. With the NaN stop, SMAA and motion blur on, the count is 1 + 3 = 4, and it
                // is back to 1 when the uber composite is reached. A step added below needs its
                // term here and its decrement in the step itself.
                chain.remainingSteps += (c.isStopNaNEnabled ? 1 : 0) + (smaa ? 1 : 0) +
                                        (fx.depthOfFieldActive() ? 1 : 0) + (plan.RunLegacyTAABeforeUber ? 1 : 0) +
                                        (fx.motionBlurActive() ? 1 : 0) + (fx.paniniActive() ? 1 : 0) +
                                        (plan.RunTAAUBeforeFinalUber ? 1 : 0);
                if (ext) {
                    // The extension's steps are added to the count before they're recorded, and
                    // they run ahead of the stock steps, on the image as the camera drew it.
                    chain.remainingSteps += ext->CustomPostSteps(data);
                    ext->RunCustomPost(r, cmd, data, chain);
                }
                const int64_t frame = engine::Time::frameCount();
                // The stock steps: no NaN goes further, then anti-aliasing, then the lens.
                if (c.isStopNaNEnabled) RecordStopNaN(r, cmd, chain);
                if (smaa) RecordSMAA(r, cmd, c, chain);
                if (fx.depthOfFieldActive()) RecordDepthOfField(r, cmd, fx, chain);
                if (plan.RunLegacyTAABeforeUber) {
                    cmd.BeginSample(K().taaScope);
                    RecordLegacyTAA(cmd, r.temporalAAMaterial(), *history, c.taaSettings, chain.source, chain.dest,
                                    r.motionVectorTexture(), frame);
                    cmd.EndSample(K().taaScope);
                    chain.Swap();
                    --chain.remainingSteps;
                }
                if (fx.motionBlurActive()) RecordMotionBlur(r, cmd, fx, chain);
                if (fx.paniniActive()) RecordPanini(r, cmd, c, fx, chain);
                // Has to be the last step before bloom: it changes the size of the colour buffers,
                // while the steps above are recorded at the size the camera rendered at.
                if (plan.RunTAAUBeforeFinalUber) RecordTemporalUpsampling(r, cmd, c, *history, chain, frame);
                // The stock steps read what the steps before left: bloom, then the uber composite.
                BloomSettings bloom;
                // Read only now, since upsampling may just have changed the descriptor. Bloom is
                // then sized from the reconstructed image.
                const auto& size = r.colorDescriptor();
                // Without an extension there is no bloom at all, and an intensity of 0 skips the
                // whole mip chain rather than blending in nothing.
                const bool bloomOn = ext && ext->SetupBloom(data, size.width, size.height, bloom) && bloom.intensity > 0.0f;
                if (bloomOn) RecordBloom(r, cmd, chain.source, bloom, data.asset);
                cmd.BeginSample(K().uberScope);
                RecordStockGrading(r, cmd, data.asset);
                if (bloomOn) {
                    cmd.SetGlobalVector(K().uberBloomParams, {bloom.intensity, bloom.tint.r, bloom.tint.g, bloom.tint.b});
                    cmd.SetKeyword(bloom.highQualityFiltering ? K().bloomHq : K().bloomLq, true, &r.uberMaterial());
                }
                // Comes after the stock grading and bloom values, so the extension can override
                // them before the composite is recorded.
                if (ext) ext->SetupUber(r, cmd, data);
                cmd.Blit(chain.source, chain.dest, &r.uberMaterial(), 0);
                cmd.EndSample(K().uberScope);
                chain.Swap();
                // The camera colour is where the chain left its last result.
                if (chain.source != r.cameraColorTarget()) r.SwapColorBuffer();
                break;
            }
            case Stock::GBuffer: {
                // Albedo, specular and normals at the colour target's size, over the camera depth.
                static constexpr GraphicsFormat formats[3] = {GraphicsFormat::R8G8B8A8_UNorm, GraphicsFormat::R8G8B8A8_UNorm,
                                                              GraphicsFormat::R8G8B8A8_UNorm};
                for (int i = 0; i < 3; ++i) {
                    RenderTextureDescriptor d{c.scaledWidth, c.scaledHeight, 0, formats[i], engine::FilterMode::Point, 1};
                    // Only the first target holds a display colour; the other two carry data that
                    // an sRGB conversion would distort.
                    d.sRGB = i == 0;
                    cmd.GetTemporaryRT(K().gbuffer[i], d);
                }
                // Depth is cleared here because in deferred mode this pass takes the place of the
                // opaque pass, which clears it otherwise.
                cmd.SetRenderTarget(K().gbuffer[0], LoadAction::Clear, StoreAction::Store, r.cameraDepthTarget(),
                                    LoadAction::Clear, StoreAction::Store);
                cmd.ClearRenderTarget(true, true, Color{0, 0, 0, 0});
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), K().gbufferTag);
                for (int i = 0; i < 3; ++i) cmd.SetGlobalTexture(K().gbuffer[i].id, K().gbuffer[i]);
                break;
            }
            case Stock::DeferredLighting: {
                const auto flags = c.camera ? c.camera->clearFlags : engine::Camera::ClearFlags::Skybox;
                // Depth is loaded and left out of the clear below: it is the geometry pass's
                // depth, which the forward-only objects have to be tested against.
                cmd.SetRenderTarget(r.cameraColorTarget(), LoadAction::Clear, StoreAction::Store, r.cameraDepthTarget(),
                                    LoadAction::Load, StoreAction::Store);
                cmd.ClearRenderTarget(false, flags == engine::Camera::ClearFlags::SolidColor,
                                      c.camera ? c.camera->backgroundColor : Color{0, 0, 0, 1});
                cmd.DrawMesh(&r.deferredLightingMaterial(), 0, 0);
                // Drawn after the lighting, which covers the whole target and would paint over
                // these objects if it came second.
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), K().forwardOnlyTag);
                break;
            }
            case Stock::MotionVectors: {
                // The camera's own motion (last frame's view-projection against this one's) over
                // the whole screen, then the objects that draw their own motion.
                const RenderTextureDescriptor d{c.scaledWidth, c.scaledHeight, 0, GraphicsFormat::RG16,
                                                engine::FilterMode::Point, 1};
                cmd.GetTemporaryRT(r.motionVectorTexture(), d);
                // The depth is loaded so that objects hidden behind others don't write their
                // motion. The pass is queued for the event after the skybox, when the opaque depth
                // is complete.
                cmd.SetRenderTarget(r.motionVectorTexture(), LoadAction::Clear, StoreAction::Store, r.cameraDepthTarget(),
                                    LoadAction::Load, StoreAction::Store);
                cmd.ClearRenderTarget(false, true, Color{0, 0, 0, 0});
                cmd.SetGlobalMatrix(K().prevViewProj);
                cmd.SetGlobalMatrix(K().viewProj);
                cmd.DrawMesh(&r.cameraMotionMaterial(), 0, 0);
                cmd.DrawRenderers(c.cullingMask, RenderQueueRange::Opaque(), K().motionVectorsTag);
                cmd.SetGlobalTexture(K().motionVectorTexture, r.motionVectorTexture());
                break;
            }
            case Stock::ColorGradingLut: {
                const bool hdr = data.asset && data.asset->colorGradingMode == ColorGradingMode::HighDynamicRange;
                const RenderTextureDescriptor d = LutDescriptor(data.asset);
                cmd.GetTemporaryRT(r.colorGradingLut(), d);
                // The old content can be dropped, as the draw fills the whole table.
                cmd.SetRenderTarget(r.colorGradingLut(), LoadAction::DontCare, StoreAction::Store);
                // Values for writing the table. At size 32 it is 1024 x 32, which gives 32,
                // 0.5/1024, 0.5/32 and 32/31: the edge, half a texel each way, and the factor that
                // stretches texel centres over the full 0 to 1 range. The divisor can't be 0,
                // since LutDescriptor keeps the size at 16 or more. RecordStockGrading later puts
                // a different layout into the same vector.
                cmd.SetGlobalVector(K().lutParams, {static_cast<float>(d.height), 0.5f / static_cast<float>(d.width),
                                                    0.5f / static_cast<float>(d.height),
                                                    static_cast<float>(d.height) / static_cast<float>(d.height - 1)});
                cmd.DrawMesh(&r.lutBuilderMaterial(hdr), 0, 0);
                break;
            }
            case Stock::FinalPost: {
                const UpscalingFilter filter = ResolvedUpscalingFilter(c, data.asset);
                const bool upscaling = c.upscaling();
                const engine::Object* m = &r.finalPostMaterial();
                // The keywords are set to on or off each time rather than only switched on,
                // because the material is kept between cameras and would carry over the previous
                // one's choice.
                cmd.SetKeyword(K().fxaa, c.antialiasing == engine::Camera::AntialiasingMode::FastApproximate, m);
                cmd.SetKeyword(K().pointSampling, upscaling && filter == UpscalingFilter::Point, m);
                const bool fsr = upscaling && filter == UpscalingFilter::FSR;
                cmd.SetKeyword(K().fsr, fsr, m);
                // Temporal anti-aliasing's sharpening, in both modes; FSR sharpens by itself.
                const bool sharpen = TemporalSharpening(c) && !fsr;
                cmd.SetKeyword(K().rcas, sharpen, m);
                if (sharpen) cmd.SetGlobalFloat(K().rcasParams, c.taaSettings.contrastAdaptiveSharpening);
                const auto& d = r.colorDescriptor();
                // The size of the image being read, not of the screen. After temporal upsampling
                // it is the reconstructed size.
                cmd.SetGlobalVector(K().sourceSize, {static_cast<float>(d.width), static_cast<float>(d.height),
                                                     1.0f / static_cast<float>(d.width), 1.0f / static_cast<float>(d.height)});
                // The last camera's pass writes to the screen; before a split blit it feeds the blit.
                const RenderTargetId dest = c.isLastInStack ? RenderTargetId::CameraTarget() : r.backColorBuffer();
                cmd.SetRenderTarget(dest, LoadAction::DontCare, StoreAction::Store);
                cmd.Blit(r.cameraColorTarget(), dest, m, 0);
                // RenderCamera itself asks for this pass only on the last camera, so this applies
                // when a feature or the extension changed the flags during setup. The result went
                // to the back buffer, which becomes the camera colour for what follows.
                if (!c.isLastInStack) r.SwapColorBuffer();
                break;
            }
            case Stock::FinalBlit:
                // RenderCamera sets finalBlitIsLine to true for each camera, so the conversion is
                // on only if something cleared it afterwards.
                cmd.SetKeyword(K().srgbToLinear, !r.finalBlitIsLine, &r.finalBlitMaterial());
                cmd.SetKeyword(K().linearToSrgb, false, &r.finalBlitMaterial());
                cmd.Blit(r.cameraColorTarget(), RenderTargetId::CameraTarget(), &r.finalBlitMaterial(), 0);
                break;
        }
    }

private:
    /// Pixels holding no number (or an infinity) become black, so no later step spreads them.
    static void RecordStopNaN(PipelineRenderer& r, CommandBuffer& cmd, PostProcessChain& chain) {
        cmd.BeginSample(K().stopNaNScope);
        cmd.SetRenderTarget(chain.dest, LoadAction::DontCare, StoreAction::Store);
        cmd.Blit(chain.source, chain.dest, &r.stopNaNMaterial(), 0);
        cmd.EndSample(K().stopNaNScope);
        // The image just written becomes the source of the next step. A counted step that writes
        // into chain.dest ends with this pair of lines; leaving out the swap would make the next
        // step read the old image and overwrite this one.
        chain.Swap();
        --chain.remainingSteps;
    }

    /// SMAA in its three passes: the edges into "_EdgeTexture", the blend weights along them
    /// into "_BlendTexture", then the neighbourhood blend of the image by those weights.
    static void RecordSMAA(PipelineRenderer& r, CommandBuffer& cmd, const CameraData& c, PostProcessChain& chain) {
        cmd.BeginSample(K().smaaScope);
        const engine::Object* m = &r.smaaMaterial();
        const auto& d = r.colorDescriptor();
        // Texel size first, then the size itself: 1/1920, 1/1080, 1920, 1080 for a full HD image.
        cmd.SetGlobalVector(K().smaaMetrics, {1.0f / static_cast<float>(d.width), 1.0f / static_cast<float>(d.height),
                                              static_cast<float>(d.width), static_cast<float>(d.height)});
        // A quality outside 0 to 2 would match none of the presets and leave all three keywords
        // off.
        const int quality = std::clamp(static_cast<int>(c.antialiasingQuality), 0, 2);
        for (int i = 0; i < 3; ++i) cmd.SetKeyword(K().smaaPresets[i], i == quality, m);
        RenderTextureDescriptor edges{d.width, d.height, 0, GraphicsFormat::RG16, engine::FilterMode::Bilinear, 1};
        // Edges and weights are numbers rather than colours, so neither target may be converted on
        // reading or writing.
        edges.sRGB = false;
        RenderTextureDescriptor blend{d.width, d.height, 0, GraphicsFormat::R8G8B8A8_UNorm, engine::FilterMode::Point, 1};
        blend.sRGB = false;
        cmd.GetTemporaryRT(K().smaaEdges, edges);
        cmd.GetTemporaryRT(K().smaaBlend, blend);
        cmd.SetRenderTarget(K().smaaEdges, LoadAction::Clear, StoreAction::Store);
        // Starts from zero, so a pixel for which the edge pass writes nothing counts as having no
        // edge.
        cmd.ClearRenderTarget(false, true, Color{0, 0, 0, 0});
        cmd.Blit(chain.source, K().smaaEdges, m, 0);
        cmd.SetRenderTarget(K().smaaBlend, LoadAction::Clear, StoreAction::Store);
        cmd.ClearRenderTarget(false, true, Color{0, 0, 0, 0});
        cmd.Blit(K().smaaEdges, K().smaaBlend, m, 1);
        cmd.SetGlobalTexture(K().smaaBlendTexture, K().smaaBlend);
        cmd.SetRenderTarget(chain.dest, LoadAction::DontCare, StoreAction::Store);
        // Reads the untouched image again, not the weights: those come in through the global
        // texture bound above. That's why the chain's source must not be overwritten before this
        // pass.
        cmd.Blit(chain.source, chain.dest, m, 2);
        cmd.ReleaseTemporaryRT(K().smaaEdges);
        cmd.ReleaseTemporaryRT(K().smaaBlend);
        cmd.EndSample(K().smaaScope);
        chain.Swap();
        --chain.remainingSteps;
    }

    /// Depth of field: the circle of confusion from depth, then the blur composited by it.
    static void RecordDepthOfField(PipelineRenderer& r, CommandBuffer& cmd, const StockPostSettings& fx,
                                   PostProcessChain& chain) {
        const bool bokeh = fx.depthOfField == StockPostSettings::DepthOfFieldMode::Bokeh;
        const int scope = bokeh ? K().bokehScope : K().gaussianScope;
        const engine::Object* m = &r.depthOfFieldMaterial(bokeh);
        cmd.BeginSample(scope);
        // The same vector means different things in the two modes: focus distance, aperture and
        // focal length for bokeh; start, end and maximum radius for Gaussian. Each mode has its
        // own material to read it.
        if (bokeh)
            cmd.SetGlobalVector(K().cocParams, {fx.focusDistance, fx.aperture, fx.focalLength, 0.0f});
        else
            cmd.SetGlobalVector(K().cocParams, {fx.gaussianStart, fx.gaussianEnd, fx.gaussianMaxRadius, 0.0f});
        // The switch exists for the Gaussian mode only, so for bokeh it is forced off whatever the
        // setting says.
        cmd.SetKeyword(K().highQualitySampling, !bokeh && fx.highQualitySampling, m);
        const auto& d = r.colorDescriptor();
        cmd.GetTemporaryRT(K().fullCoC, {d.width, d.height, 0, GraphicsFormat::R16_SFloat, engine::FilterMode::Bilinear, 1});
        cmd.Blit(chain.source, K().fullCoC, m, 0);
        cmd.SetRenderTarget(chain.dest, LoadAction::DontCare, StoreAction::Store);
        cmd.Blit(chain.source, chain.dest, m, 1);
        // Released only after the second blit, because the composite depends on the circle of
        // confusion computed by the first.
        cmd.ReleaseTemporaryRT(K().fullCoC);
        cmd.EndSample(scope);
        chain.Swap();
        --chain.remainingSteps;
    }

    static void RecordMotionBlur(PipelineRenderer& r, CommandBuffer& cmd, const StockPostSettings& fx,
                                 PostProcessChain& chain) {
        cmd.BeginSample(K().motionBlurScope);
        cmd.SetGlobalFloat(K().intensity, fx.motionBlurIntensity);
        cmd.SetGlobalFloat(K().clamp, fx.motionBlurClamp);
        cmd.SetRenderTarget(chain.dest, LoadAction::DontCare, StoreAction::Store);
        // The quality doubles as the shader pass index, so it is held to the three passes 0 to 2.
        // The motion vectors are there because RenderCamera queues their pass when motion blur is
        // active.
        cmd.Blit(chain.source, chain.dest, &r.motionBlurMaterial(), std::clamp(fx.motionBlurQuality, 0, 2));
        cmd.EndSample(K().motionBlurScope);
        chain.Swap();
        --chain.remainingSteps;
    }

    /// The panini projection: the view's extents at unit distance, the distance and the crop.
    static void RecordPanini(PipelineRenderer& r, CommandBuffer& cmd, const CameraData& c, const StockPostSettings& fx,
                             PostProcessChain& chain) {
        cmd.BeginSample(K().paniniScope);
        // Half the view's height and width at distance 1. A field of view of 60 degrees gives y =
        // tan(30°), about 0.577, and at 16:9 an x of about 1.026. Without a camera object 60
        // degrees is assumed.
        const float fov = c.camera ? c.camera->effectiveFieldOfView() : 60.0f;
        const float y = std::tan(fov * 0.5f * 3.14159265358979f / 180.0f);
        // Taken from the output size rather than the scaled one, whose rounding could shift the
        // ratio. A height of 0 is treated as 1 to avoid the division by zero.
        const float aspect = static_cast<float>(c.pixelWidth) / static_cast<float>(std::max(1, c.pixelHeight));
        cmd.SetGlobalVector(K().paniniParams, {y * aspect, y, fx.paniniDistance, fx.paniniCropToFit});
        // A distance of 1 or more takes the unit-distance variant, anything below it the general
        // one. Both keywords are written, so exactly one is on.
        const bool unit = fx.paniniDistance >= 1.0f;
        cmd.SetKeyword(K().paniniUnit, unit, &r.paniniMaterial());
        cmd.SetKeyword(K().paniniGeneric, !unit, &r.paniniMaterial());
        cmd.SetRenderTarget(chain.dest, LoadAction::DontCare, StoreAction::Store);
        cmd.Blit(chain.source, chain.dest, &r.paniniMaterial(), 0);
        cmd.EndSample(K().paniniScope);
        chain.Swap();
        --chain.remainingSteps;
    }

    /// TAAU just before the uber pass: the output (at the output size) becomes the chain's
    /// source, the uber pass writes the back colour buffer, and the colour buffers take the
    /// output size from here on, so the reconstructed size reaches the split blit and the screen.
    static void RecordTemporalUpsampling(PipelineRenderer& r, CommandBuffer& cmd, const CameraData& c,
                                         TaaPersistentData& history, PostProcessChain& chain, int64_t frame) {
        cmd.BeginSample(K().taaScope);
        RecordTAAU(cmd, r.temporalAAMaterial(), history, c.taaSettings, chain.source, r.colorDescriptor().height,
                   r.motionVectorTexture(), frame);
        --chain.remainingSteps;
        // No swap here, as the result lives in the history's own texture and not in chain.dest.
        // Without a valid output the chain stays as it was, and the uber pass composites the image
        // at the size it was rendered.
        if (history.HasValidTAAOutput()) {
            chain.source = history.CurrentOutputTarget();
            chain.dest = r.backColorBuffer();
            auto d = r.colorDescriptor();
            d.width = history.GetCurrentTAAOutputTexture()->width();
            d.height = history.GetCurrentTAAOutputTexture()->height();
            // From here on colorDescriptor() reports the reconstructed size. Going from 1280 x 720
            // to 1920 x 1080, bloom at half size starts at 960 x 540 instead of 640 x 360.
            r.ReDescribeColorBuffer(d);
        }
        history.SetExposeCurrentOutputToConsumers(false);
        cmd.EndSample(K().taaScope);
    }

    /// The stock bloom: a prefiltered first level, blurred halvings down, then each level added to
    /// the one above on the way up; the top level stays bound for the uber material.
    static void RecordBloom(PipelineRenderer& r, CommandBuffer& cmd, RenderTargetId source, const BloomSettings& b,
                            const PipelineAsset* asset) {
        cmd.BeginSample(K().bloomScope);
        // At least one level, since the prefilter always writes bloomDown[0].
        const int mips = std::clamp(b.mipCount, 1, kBloomLevels);
        const auto& size = r.colorDescriptor();
        // A shift of 1 halves and 2 quarters the image: 1920 x 1080 starts at 960 x 540 or at 480
        // x 270.
        const int shift = b.quarter ? 2 : 1;
        RenderTextureDescriptor d{std::max(1, size.width >> shift), std::max(1, size.height >> shift), 0,
                                  asset && asset->supportsHDR ? GraphicsFormat::B10G11R11 : GraphicsFormat::Default,
                                  engine::FilterMode::Bilinear, 1};
        for (int i = 0; i < mips; ++i) {
            cmd.GetTemporaryRT(K().bloomDown[i], d);
            cmd.GetTemporaryRT(K().bloomUp[i], d);
            // Small or very flat images run out of pixels before they run out of levels, so each
            // side stops at 1 instead of reaching 0.
            d.width = std::max(1, d.width / 2);
            d.height = std::max(1, d.height / 2);
        }
        const engine::Object* m = &r.bloomMaterial();
        cmd.SetGlobalVector(K().bloomParams, {b.scatter, b.clamp, b.threshold, b.threshold * 0.5f});
        // The quality keyword concerns the upsampling, and with a single level no upsampling takes
        // place.
        cmd.SetKeyword(K().bloomHq, b.highQualityFiltering && mips > 1, m);
        cmd.Blit(source, K().bloomDown[0], m, 0);  // prefilter
        // On the way down bloomUp[i] is only scratch space for the horizontal blur, and the
        // vertical blur puts the finished level into bloomDown[i]. The upward loop then overwrites
        // the scratch content.
        for (int i = 1; i < mips; ++i) {
            cmd.Blit(K().bloomDown[i - 1], K().bloomUp[i], m, 1);  // horizontal blur, halving
            cmd.Blit(K().bloomUp[i], K().bloomDown[i], m, 2);      // vertical blur
        }
        for (int i = mips - 2; i >= 0; --i) {
            // The smallest level has no upsampled version, only leftover scratch in bloomUp, so
            // the first step up reads its bloomDown. With 3 levels, bloomDown[2] is added to
            // bloomDown[1] into bloomUp[1], and that to bloomDown[0] into bloomUp[0].
            const RenderTargetId low = i == mips - 2 ? K().bloomDown[i + 1] : K().bloomUp[i + 1];
            cmd.SetGlobalTexture(K().sourceTexLowMip, low);
            cmd.Blit(K().bloomDown[i], K().bloomUp[i], m, 3);  // upsample and add
        }
        // With one level the upward loop never runs and bloomUp[0] is never written, so the
        // prefiltered level is the result.
        const RenderTargetId result = mips == 1 ? K().bloomDown[0] : K().bloomUp[0];
        for (int i = 0; i < mips; ++i) {
            // The result is kept back from release because the uber pass samples it after this
            // function returns.
            if (K().bloomDown[i] != result) cmd.ReleaseTemporaryRT(K().bloomDown[i]);
            if (K().bloomUp[i] != result) cmd.ReleaseTemporaryRT(K().bloomUp[i]);
        }
        cmd.SetGlobalTexture(K().bloomTexture, result);
        cmd.EndSample(K().bloomScope);
    }

    /// The uber material's colour grading from the lookup table built this camera (nothing when
    /// none was built).
    static void RecordStockGrading(PipelineRenderer& r, CommandBuffer& cmd, const PipelineAsset* asset) {
        if (!r.lutBuilt) return;
        // Worked out from the same asset as when the table was built, so the size used for reading
        // agrees with the texture.
        const RenderTextureDescriptor d = LutDescriptor(asset);
        const float size = static_cast<float>(d.height);
        cmd.SetGlobalTexture(K().internalLut, r.colorGradingLut());
        // Values for reading the table, replacing those it was built with. At size 32 they are
        // 1/1024, 1/32 and 31, the highest slice index.
        cmd.SetGlobalVector(K().lutParams, {1.0f / static_cast<float>(d.width), 1.0f / size, size - 1.0f, 1.0f});
        cmd.SetGlobalVector(K().userLutParams, {0, 0, 0, 0});
        cmd.SetKeyword(K().hdrGrading, asset && asset->colorGradingMode == ColorGradingMode::HighDynamicRange,
                       &r.uberMaterial());
    }

    Stock kind_;
};

PipelineRenderer::PipelineRenderer(std::string name) : name_(std::move(name)) {
    color_[0] = RenderTargetId::Named("_CameraColorAttachmentA");
    color_[1] = RenderTargetId::Named("_CameraColorAttachmentB");
    depth_ = RenderTargetId::Named("_CameraDepthAttachment");
    copiedDepth_ = RenderTargetId::Named("_CameraDepthTexture");
    opaque_ = RenderTargetId::Named("_CameraOpaqueTexture");
    // The position in stock_ is what RenderCamera refers to, while the event decides when a pass
    // runs. That's why the table pass stands late in this list and still runs among the first.
    stock_.push_back(std::make_unique<StockPass>("MainLightShadow", RenderPassEvent::BeforeRenderingShadows, Stock::Shadows));
    stock_.push_back(std::make_unique<StockPass>("DrawOpaqueObjects", RenderPassEvent::BeforeRenderingOpaques, Stock::Opaque));
    stock_.push_back(std::make_unique<StockPass>("DrawSkybox", RenderPassEvent::BeforeRenderingSkybox, Stock::Skybox));
    stock_.push_back(std::make_unique<StockPass>("CopyColor", RenderPassEvent::AfterRenderingSkybox, Stock::CopyColor));
    stock_.push_back(std::make_unique<StockPass>("CopyDepth", RenderPassEvent::AfterRenderingSkybox, Stock::CopyDepth));
    stock_.push_back(std::make_unique<StockPass>("DrawTransparentObjects", RenderPassEvent::BeforeRenderingTransparents, Stock::Transparent));
    stock_.push_back(std::make_unique<StockPass>("PostProcessing", RenderPassEvent::BeforeRenderingPostProcessing, Stock::PostProcess));
    // The offset keeps the blit behind passes that others queue at AfterRendering itself, so their
    // changes still reach the screen.
    stock_.push_back(std::make_unique<StockPass>("FinalBlit", RenderPassEvent::AfterRendering + 10, Stock::FinalBlit));
    stock_.push_back(std::make_unique<StockPass>("ColorGradingLut", RenderPassEvent::BeforeRenderingPrePasses, Stock::ColorGradingLut));
    stock_.push_back(std::make_unique<StockPass>("FinalPostProcessing", RenderPassEvent::AfterRenderingPostProcessing, Stock::FinalPost));
    stock_.push_back(std::make_unique<StockPass>("MotionVectors", RenderPassEvent::AfterRenderingSkybox, Stock::MotionVectors));
    // Placed 40 before the opaque event, which leaves room for passes between the geometry buffers
    // and the lighting that reads them.
    stock_.push_back(std::make_unique<StockPass>("GBuffer", RenderPassEvent::BeforeRenderingOpaques - 40, Stock::GBuffer));
    stock_.push_back(std::make_unique<StockPass>("DeferredLighting", RenderPassEvent::BeforeRenderingOpaques, Stock::DeferredLighting));
    lut_ = RenderTargetId::Named("_InternalGradingLut");
    motionVectors_ = RenderTargetId::Named("_MotionVectorTexture");
    // Room for a usual camera's passes up front; clearing the queue keeps the storage, so later
    // frames don't allocate unless they queue more.
    queue_.reserve(32);
}

// Features are shared and may outlive the renderer, so they're told to let go of their resources
// here and not left to their destructors.
PipelineRenderer::~PipelineRenderer() {
    for (auto& f : features_) f->Dispose();
}

// Create runs once, before the feature can be asked for passes. A null feature is ignored.
void PipelineRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (!feature) return;
    feature->Create();
    features_.push_back(std::move(feature));
}

void PipelineRenderer::RemoveFeature(const RendererFeature& feature) {
    for (auto it = features_.begin(); it != features_.end(); ++it)
        if (it->get() == &feature) {
            (*it)->Dispose();
            // Dispose comes before the erase, which may drop the last reference and destroy the
            // very object `feature` refers to. Returning at once also avoids going on with an
            // invalid iterator.
            features_.erase(it);
            return;
        }
}

// The queue holds plain pointers and owns nothing: a pass has to stay alive until RenderCamera has
// executed and cleared the queue. Null is ignored.
void PipelineRenderer::EnqueuePass(RenderPass* pass) {
    if (pass) queue_.push_back(pass);
}

// Runs when the pipeline library shuts down. Where a value has a counterpart in PipelineAsset it
// equals that asset's default, so a change to one calls for the same change in the other.
void PipelineRenderer::ResetStatics() {
    sUISplitEnable = true;
    sMaxScreenSize = {2440, 1080};
    sMaxUISize = {2400, 1080};
    sHalfDepthCopy = false;
    sIsGammaCorrectEnable = true;
    sUIRGBA8 = false;
    BloomMaxStep = 6;
    BloomDownscaleMode = render::BloomDownscaleMode::Half;
    postProcessEnabled = true;
}

// The single source of the table's shape, used both for building and for reading it. A size of 32,
// also taken when there's no asset, gives 1024 x 32; a setting of 80 is held to 65 and gives 4225
// x 65.
RenderTextureDescriptor PipelineRenderer::LutDescriptor(const PipelineAsset* asset) {
    const int size = std::clamp(asset ? asset->colorGradingLutSize : 32, 16, 65);
    const bool hdr = asset && asset->colorGradingMode == ColorGradingMode::HighDynamicRange;
    return RenderTextureDescriptor{size * size, size, 0, hdr ? GraphicsFormat::B10G11R11 : GraphicsFormat::R8G8B8A8_UNorm,
                                   engine::FilterMode::Bilinear, 1};
}

UpscalingFilter PipelineRenderer::ResolvedUpscalingFilter(const CameraData& c, const PipelineAsset* asset) {
    const UpscalingFilter filter = asset ? asset->upscalingFilter : UpscalingFilter::Auto;
    if (filter != UpscalingFilter::Auto) return filter;
    // Rendering 960 x 540 for 1920 x 1080 divides evenly and gets point sampling; 1280 x 720
    // leaves a remainder and gets linear. The checks for zero come first because they guard the
    // modulo. An unscaled camera also counts as whole, so callers test upscaling() separately.
    const bool whole = c.scaledWidth > 0 && c.scaledHeight > 0 && c.pixelWidth % c.scaledWidth == 0 &&
                       c.pixelHeight % c.scaledHeight == 0;
    return whole ? UpscalingFilter::Point : UpscalingFilter::Linear;
}

bool PipelineRenderer::NeedsFinalPostPass(const CameraData& c, const PipelineAsset* asset) {
    if (c.antialiasing == engine::Camera::AntialiasingMode::FastApproximate) return true;
    if (TemporalSharpening(c)) return true;
    // Linear upscaling needs no pass of its own, since the plain final blit already stretches a
    // bilinear colour target to the screen.
    return c.upscaling() && ResolvedUpscalingFilter(c, asset) != UpscalingFilter::Linear;
}

// Shrinks the screen size to fit the UI limit, keeping its proportions and never enlarging it.
// With a limit of 2400 x 1080, a 2560 x 1440 screen first gets the fraction 2400/2560, then the
// tighter 1080/1440, and ends at 1920 x 1080. Whole-number arithmetic avoids float rounding, and
// 64 bits keep the products from overflowing.
Int2 PipelineRenderer::FixedUISize(int screenWidth, int screenHeight) {
    const int64_t w = std::max(1, screenWidth), h = std::max(1, screenHeight);
    const int64_t mx = std::max(1, sMaxUISize.x), my = std::max(1, sMaxUISize.y);
    // s = min(1, mx / w, my / h) as a fraction num / den, compared by cross-multiplying.
    int64_t num = 1, den = 1;
    if (mx * den < num * w) num = mx, den = w;
    if (my * den < num * h) num = my, den = h;
    return {static_cast<int>(w * num / den), static_cast<int>(h * num / den)};
}

// The reconstructed image takes the same size as the fixed UI, computed from the current screen on
// each call.
Int2 PipelineRenderer::GetTemporalAAOutputSize() { return FixedUISize(engine::Screen::width(), engine::Screen::height()); }

void PipelineRenderer::RenderCamera(RenderingData& data, CommandBuffer& cmd) {
    CameraData& c = data.cameraData;
    auto* ext = RenderPipeline::extension();
    // Passes enqueued since the last camera finished (from the begin-camera callbacks) stay.
    const bool base = c.renderType == engine::Camera::RenderType::Base;
    // Only a base camera resets the buffers. An overlay keeps the front buffer and the
    // descriptions the stack has reached, including a size changed by temporal upsampling.
    if (base) {
        front_ = 0;
        colorDescriptor_ = RenderTextureDescriptor{c.scaledWidth, c.scaledHeight, 0, GraphicsFormat::Default,
                                                   engine::FilterMode::Bilinear, c.msaaSamples};
        depthDescriptor_ = RenderTextureDescriptor{c.scaledWidth, c.scaledHeight, 32, GraphicsFormat::D32S8,
                                                   engine::FilterMode::Point, c.msaaSamples};
        depth_ = RenderTargetId::Named("_CameraDepthAttachment");
    }
    // Follows the colour buffer's current size rather than the camera's, for the same reason. One
    // sample per pixel, so that shaders can read it as an ordinary texture.
    copiedDepthDescriptor_ = RenderTextureDescriptor{colorDescriptor_.width, colorDescriptor_.height, 32,
                                                     GraphicsFormat::D32S8, engine::FilterMode::Point, 1};
    if (sHalfDepthCopy) {
        copiedDepthDescriptor_.width /= 2;
        copiedDepthDescriptor_.height /= 2;
    }
    // These switches get their defaults before features and the extension are called, so what one
    // camera's setup changed doesn't reach the next.
    finalBlitIsLine = true;
    m_UIGammaSpace = false;
    postPassEnqueued = c.postProcessEnabled;
    // A camera whose culling mask is 0 draws no layers and gets no final pass; the plain blit then
    // brings its image to the screen.
    finalPostPassEnqueued = c.isLastInStack && postPassEnqueued && c.cullingMask != 0 && NeedsFinalPostPass(c, data.asset);
    // The lookup table is built for every camera that post-processes, unless the frame's grading
    // needs none.
    lutBuilt = postPassEnqueued && (!ext || ext->ConfigureColorGrading(*this, cmd, data));
    // Starts from the defaults for each camera, so effects set up for an earlier one don't carry
    // over when the extension leaves a field alone.
    stockPost_ = StockPostSettings{};
    if (postPassEnqueued && ext) ext->SetupStockPost(data, stockPost_);
    // Motion blur draws for game cameras only.
    if (c.cameraType != CameraType::Game) stockPost_.motionBlurIntensity = 0.0f;
    // The extension can only veto a copy the camera asked for; it isn't consulted otherwise.
    requiresOpaqueCopyPass = c.requiresOpaqueTexture && (!ext || ext->AllowOpaqueCopy(data));
    requiresDepthCopyPass_Corvane = c.requiresDepthTexture && (!ext || ext->AllowDepthCopy(data));

    // Shadows are drawn once per stack, by the base camera, and the later cameras reuse the map.
    if (base && data.shadowData.supportsMainLightShadows) EnqueuePass(stock_[0].get());
    // Deferred shading replaces the opaque pass for the base camera alone. Overlays draw forward
    // in either mode, because the geometry pass would clear the depth they share.
    if (base && renderingMode == RenderingMode::Deferred) {
        EnqueuePass(stock_[11].get());
        EnqueuePass(stock_[12].get());
    } else {
        EnqueuePass(stock_[1].get());
    }
    if (base && c.camera && c.camera->clearFlags == engine::Camera::ClearFlags::Skybox) EnqueuePass(stock_[2].get());
    if (requiresOpaqueCopyPass) EnqueuePass(stock_[3].get());
    if (requiresDepthCopyPass_Corvane) EnqueuePass(stock_[4].get());
    EnqueuePass(stock_[5].get());
    for (auto& feature : features_)
        if (feature->isActive) feature->AddRenderPasses(*this, data);
    // A second round, so that the passes of all active features are queued before any feature does
    // its setup.
    for (auto& feature : features_)
        if (feature->isActive) feature->SetupRenderPasses(*this, data);
    // Called after the features, so the extension has the last word on the flags that the lines
    // below turn into passes.
    if (ext) ext->SetupRenderer(*this, data);
    // Post-processing may have been switched off during setup, and then nothing would read the
    // table. Switching it on there doesn't bring the table back.
    lutBuilt = lutBuilt && postPassEnqueued;
    if (lutBuilt) EnqueuePass(stock_[8].get());
    // Decided this late because the flags may still have changed during setup. The vectors serve
    // both temporal anti-aliasing and motion blur.
    motionVectorPassEnqueued = postPassEnqueued && (c.IsTemporalAAEnabled() || stockPost_.motionBlurActive());
    if (motionVectorPassEnqueued) EnqueuePass(stock_[10].get());
    if (postPassEnqueued) EnqueuePass(stock_[6].get());
    if (postPassEnqueued && finalPostPassEnqueued) EnqueuePass(stock_[9].get());
    // The final post pass of the last camera writes to the screen itself.
    if (c.isLastInStack && !(postPassEnqueued && finalPostPassEnqueued)) EnqueuePass(stock_[7].get());

    // Stable by event: an insertion sort keeps the enqueue order of equal events, allocation-free.
    for (size_t i = 1; i < queue_.size(); ++i)
        for (size_t j = i; j > 0 && queue_[j - 1]->renderPassEvent > queue_[j]->renderPassEvent; --j)
            std::swap(queue_[j - 1], queue_[j]);
    // Execute must not call EnqueuePass: growing the queue would invalidate the iterators of this
    // loop, and the sort is already over.
    for (RenderPass* pass : queue_) {
        cmd.BeginSample(pass->nameId());
        pass->Execute(*this, cmd, data);
        cmd.EndSample(pass->nameId());
        // What the pass set is in force for the passes after it.
        RenderPipeline::ExecutePending(cmd);
    }
    // Emptied at the end and not at the start, because passes queued between two cameras belong to
    // the next one.
    queue_.clear();
}

}  // namespace stalwyn::render
