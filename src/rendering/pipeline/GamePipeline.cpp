/*
 * Runs the game's part of each camera's frame through the hooks of the pipeline extension.
 * BeginCamera blends the volumes and settles the camera's scale and anti-aliasing; the later hooks
 * read the blended components from the shared volume stack, so they depend on it having run for
 * the same camera. SetupRenderer chooses the passes, and the remaining hooks fill in the stock
 * effects, run the custom ones and set the uber material's keywords. Custom tonemapping is decided
 * in two places that must agree: ConfigureColorGrading publishes the curve, and SetupUber switches
 * the shader to it.
 */
#include "rendering/pipeline/GamePipeline.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/render/CommandExecution.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Bloom.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/MotionBlur.h"
#include "platform/render/volume/PaniniProjection.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/pipeline/RenderTextureRequire.h"

namespace stalwyn::rendering {

using render::PipelineRenderer;

GamePipeline::GamePipeline()
    : blitPass_(std::make_shared<render::PipelineMaterial>("Hidden/Universal Render Pipeline/Blit")) {}

std::shared_ptr<GamePipeline> InstallGamePipeline() {
    const ShaderResources shaders;
    for (const auto& name : {shaders.RadialBlurPS, shaders.TwistPS, shaders.DualKawaseBlurPS, shaders.ScreenEffectPS,
                             shaders.GlitchImageBlockPS, shaders.GlitchAnalogNoisePS, shaders.UniqueSkillPS, shaders.BlitPS})
        render::Shader::Register(name);
    auto pipeline = std::make_shared<GamePipeline>();
    // RunCustomPost and CustomPostSteps both accept missing renderer data, but the installed
    // pipeline gets its own here.
    pipeline->postProcessData.volumeRendererData = std::make_shared<VolumeRendererData>();
    render::RenderPipeline::SetExtension(pipeline);
    // Each camera's buffer takes effect as the camera renders: what a pass sets reaches the shader
    // state for the passes after it.
    render::RenderPipeline::SetCommandExecutor(&render::ExecuteCommands);
    return pipeline;
}

void GamePipeline::BeginCamera(render::RenderingData& data) {
    auto& c = data.cameraData;
    // The volumes this camera blends, for every reader of the stack during its render.
    const Vector3 position = c.camera && c.camera->node() ? c.camera->node()->position() : Vector3(0.0f);
    // This comes before everything else because the stack is shared by all cameras: it holds the
    // blend of whichever camera updated it last. A camera without a node is blended as if it stood
    // at the origin.
    render::VolumeManager::instance().Update(render::VolumeManager::instance().stack(), c.volumeLayerMask, position);
    // The cap only ever lowers the scale. With a maximum of 1280x720, a 2560x1440 camera gives 0.5
    // and is halved, while a 640x360 one gives 2, which is cut to 1 and leaves the scale as it
    // was.
    c.renderScale *= std::min(GetRealScale(c.pixelWidth, c.pixelHeight), 1.0f);
    if (c.isUICamera) c.msaaSamples = 1;
    // Without a pipeline asset SMAA counts as allowed.
    c.antialiasing = ResolveAntialiasing(c.antialiasing, !data.asset || data.asset->m_UseSMAA);
    if (data.shadowData.bShadowProjectionCtrl) data.shadowData.mainLightShadowCascadesCount = 1;
    // The last camera drawing a gamma-space UI buffer takes no post-processing.
    if (c.isLastInStack && c.cullingMask != 0 && IsGammaCorrectEnable(c)) c.postProcessEnabled = false;
}

// Needs both a request registered with the require manager and a camera that isn't a UI camera.
bool GamePipeline::AllowOpaqueCopy(const render::RenderingData& data) {
    return RenderTextureRequireManager::Instance().useOpaqueTexture() && !data.cameraData.isUICamera;
}

bool GamePipeline::AllowDepthCopy(const render::RenderingData& data) {
    return RenderTextureRequireManager::Instance().useDepthTexture() && !data.cameraData.isUICamera;
}

void GamePipeline::SetupRenderer(PipelineRenderer& renderer, render::RenderingData& data) {
    const auto& c = data.cameraData;
    // Prepares the effect materials ahead of enqueuing the pass; this happens for every camera, UI
    // cameras included.
    PostProcessMaterialCoreUtils::Prepare();
    renderer.EnqueuePass(&fullScreenEffects_);
    renderer.m_UIGammaSpace = IsGammaCorrectEnable(c);
    if (c.isUICamera) {
        // The UI cameras draw on a UI-size buffer with a depth attachment of the same size.
        const auto ui = GetFixedUISize();
        // A copy is edited and handed back, so the fields not named here keep the renderer's
        // values.
        auto d = renderer.depthDescriptor();
        d.width = ui.x;
        d.height = ui.y;
        d.format = render::GraphicsFormat::D32S8;
        d.depthBufferBits = 24;
        d.filter = engine::FilterMode::Point;
        renderer.SetDepthDescriptor(d);
    }
    // Only the last camera of a stack reaches the code after this block. For the others the one
    // extra step is the split blit, placed at the single point where a 3D camera is followed by a
    // UI camera; between two UI cameras the buffer already has the UI size.
    if (!c.isLastInStack) {
        if (PipelineRenderer::sUISplitEnable && c.nextIsUICamera && !c.isUICamera) {
            const auto ui = GetFixedUISize();
            blitPass_.Setup(ui.x, ui.y, PipelineRenderer::sIsGammaCorrectEnable ? BlitColorTransform::Line2Gamma
                                                                                : BlitColorTransform::None);
            renderer.EnqueuePass(&blitPass_);
            // Anti-aliasing and upscaling happen before the image goes into the UI buffer.
            renderer.finalPostPassEnqueued = renderer.postPassEnqueued && c.cullingMask != 0 &&
                                             PipelineRenderer::NeedsFinalPostPass(c, data.asset);
        }
        return;
    }
    // The same condition under which BeginCamera turned post-processing off. This buffer already
    // holds gamma values, so the post passes are withdrawn here too and the final blit's flag is
    // cleared.
    if (c.cullingMask != 0 && IsGammaCorrectEnable(c)) {
        renderer.postPassEnqueued = false;
        renderer.finalPostPassEnqueued = false;
        renderer.finalBlitIsLine = false;
    }
}

// Returns true to keep the stock lookup table and false when the film curve has been published in
// its place.
bool GamePipeline::ConfigureColorGrading(PipelineRenderer&, render::CommandBuffer& cmd, const render::RenderingData&) {
    const auto& tonemapping = render::VolumeManager::instance().stack().GetComponent<Tonemapping>();
    if (tonemapping.Mode() != TonemappingMode::Custom) return true;
    // The film curve replaces the table: its constants are published instead.
    UpdateFilmUniforms(cmd, tonemapping, true, true, true);
    return false;
}

void GamePipeline::SetupStockPost(const render::RenderingData&, render::StockPostSettings& out) {
    auto& stack = render::VolumeManager::instance().stack();
    const auto& dof = stack.GetComponent<render::DepthOfField>();
    // The mode is stored as a plain integer, so it is clamped to the enum's range before the cast:
    // a 7 becomes 2.
    out.depthOfField = static_cast<render::StockPostSettings::DepthOfFieldMode>(std::clamp(dof.mode.value, 0, 2));
    out.gaussianStart = dof.gaussianStart.value;
    out.gaussianEnd = dof.gaussianEnd.value;
    out.gaussianMaxRadius = dof.gaussianMaxRadius.value;
    out.highQualitySampling = dof.highQualitySampling.value;
    out.focusDistance = dof.focusDistance.value;
    out.aperture = dof.aperture.value;
    out.focalLength = dof.focalLength.value;
    const auto& blur = stack.GetComponent<render::MotionBlur>();
    out.motionBlurIntensity = blur.intensity.value;
    out.motionBlurClamp = blur.clamp.value;
    out.motionBlurQuality = blur.quality.value;
    const auto& panini = stack.GetComponent<render::PaniniProjection>();
    out.paniniDistance = panini.distance.value;
    out.paniniCropToFit = panini.cropToFit.value;
}

bool GamePipeline::SetupBloom(const render::RenderingData&, int width, int height, render::BloomSettings& out) {
    const auto& bloom = render::VolumeManager::instance().stack().GetComponent<render::Bloom>();
    // An inactive bloom leaves `out` untouched, so its values count only when true is returned.
    if (!bloom.IsActive()) return false;
    out.threshold = bloom.threshold.value;
    out.intensity = bloom.intensity.value;
    out.scatter = bloom.scatter.value;
    out.clamp = bloom.clamp.value;
    out.tint = bloom.tint.value;
    out.highQualityFiltering = bloom.highQualityFiltering.value;
    // The first level halves or quarters as the bloom and the renderer's downscale mode say.
    out.quarter = bloom.quarter() || PipelineRenderer::BloomDownscaleMode == render::BloomDownscaleMode::Quarter;
    // Only the component's own wish is passed, since BloomMipCount checks the global downscale
    // mode itself. Both places must combine the two in the same way, or the mip count would belong
    // to a different first level.
    out.mipCount = BloomMipCount(width, height, bloom.quarter(), bloom.maxIterations.value);
    return true;
}

// Counts every renderer in the list, active or not, while RunCustomPost skips the inactive ones.
// The number is therefore an upper limit for the renderers' swaps, not their exact count.
int GamePipeline::CustomPostSteps(const render::RenderingData&) {
    const int materials = PostProcessMaterialCoreUtils::GetMaterialCount(-1);
    if (!postProcessData.volumeRendererData) return materials;
    return materials + static_cast<int>(postProcessData.volumeRendererData->GetVolumeRenderers().size());
}

// Material effects draw first, then the volume renderers in list order. Each one reads the chain's
// source and writes its dest, and the swap makes that result the source of the next.
void GamePipeline::RunCustomPost(PipelineRenderer&, render::CommandBuffer& cmd, const render::RenderingData& data,
                                 render::PostProcessChain& chain) {
    DrawBeforePostProcess(cmd, data, chain);
    if (!postProcessData.volumeRendererData) return;
    const auto& renderers = postProcessData.volumeRendererData->GetVolumeRenderers();
    if (renderers.empty()) return;
    // Set once around the whole loop and undone after it. The early return for an empty list comes
    // before this line, so the two calls stay paired.
    cmd.SetViewProjectionIdentity(true);
    for (const auto& r : renderers) {
        // Skipping before the swap matters: a swap without a draw would pass on a dest that
        // nothing has written.
        if (!r->IsActive()) continue;
        const int scope = r->profilingId();
        cmd.BeginSample(scope);
        r->Render(cmd, chain.source, chain.depth, chain.dest, data);
        chain.Swap();
        cmd.EndSample(scope);
    }
    cmd.SetViewProjectionIdentity(false);
}

void GamePipeline::SetupUber(PipelineRenderer& renderer, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int tonemapCustom = render::PipelineId("_TONEMAP_CUSTOM");
    static const int tonemapAces = render::PipelineId("_TONEMAP_ACES");
    static const int tonemapNeutral = render::PipelineId("_TONEMAP_NEUTRAL");
    static const int chromaParams = render::PipelineId("_Chroma_Params");
    static const int corvaneParams = render::PipelineId("_Corvane_Chroma_Params");
    static const int corvaneKeyword = render::PipelineId("_CORVANE_CHROMATIC_ABERRATION");
    static const int stockKeyword = render::PipelineId("_CHROMATIC_ABERRATION");
    auto& stack = render::VolumeManager::instance().stack();
    // Passed with each keyword so that it is set for the uber material rather than for everything.
    const engine::Object* uber = &renderer.uberMaterial();
    const auto& tonemapping = stack.GetComponent<Tonemapping>();
    const bool custom = tonemapping.Mode() == TonemappingMode::Custom;
    // Written on every call, also when false, so leaving Custom mode switches the film path off
    // again.
    cmd.SetKeyword(tonemapCustom, custom, uber);
    // The stock grading: with a display-range table the uber material tonemaps by keyword (a
    // high-range table holds the tonemapping itself). The film curve skips all of it.
    const bool ldr = !data.asset || data.asset->colorGradingMode == render::ColorGradingMode::LowDynamicRange;
    if (!custom && renderer.lutBuilt && ldr) {
        cmd.SetKeyword(tonemapAces, tonemapping.Mode() == TonemappingMode::ACES, uber);
        cmd.SetKeyword(tonemapNeutral, tonemapping.Mode() == TonemappingMode::Neutral, uber);
    }
    const auto& stock = stack.GetComponent<ChromaticAberration>();
    const auto& offset = stack.GetComponent<Corvane_ChromaticAberration>();
    // The stock intensity of 0 to 1 is scaled to a shader strength of 0 to 0.05.
    cmd.SetGlobalFloat(chromaParams, stock.intensity.value * 0.05f);
    cmd.SetGlobalVector(corvaneParams, {offset.offsetX.value, offset.offsetY.value, 0, 0});
    // The two aberrations exclude each other: any non-zero offset wins, and the stock keyword then
    // stays off even at full intensity.
    const bool corvane = offset.IsActive();
    cmd.SetKeyword(corvaneKeyword, corvane, uber);
    cmd.SetKeyword(stockKeyword, !corvane && stock.intensity.value > 0.0f, uber);
}

}  // namespace stalwyn::rendering
