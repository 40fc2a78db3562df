/*
 * Computes ambient occlusion into half-size targets and brings it back to the camera colour in
 * three blits with one material. The feature creates the material and the pass and chooses the
 * cameras; each execution turns settings, target size and field of view into shader values before
 * it draws. The pass keeps its pooled textures from frame to frame and exchanges them when the
 * descriptor changes. Dispose has to run before the pass is dropped, so that the pool gets them
 * back.
 */
#include "rendering/features/HBAO.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Shader.h"
#include "platform/render/pipeline/ComputeShader.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

namespace {
// Editor values at the edge of their meaning must not put infinities into the shader.
constexpr float kMinRadius = 1e-4f;
// At this bound the multiplier is 2 / 0.001, about 2000; a bias of 1 would divide by zero.
constexpr float kMaxAngleBias = 0.999f;
}  // namespace

// Turns the settings into the values the shader takes. For a 1920 x 1080 target and a 60 degree
// view, t is about 0.577 and halfH 540, so a radius of 1 becomes 0.5 * 540 / 1.155, about 234. The
// half-size area is a quarter of the reference, whose root is 0.5, so a maximum of 128 pixels
// becomes 64; results under 16 are raised to 16.
HBAOGlobals HBAOGlobals::Of(const HBAOSettings& s, int width, int height, float fieldOfView) {
    // The constant converts degrees to radians, and the tangent is taken of half the angle.
    const float t = std::tan(fieldOfView * 0.5f * 0.017453292f);
    const int halfH = height / 2, halfW = width / 2;
    const float radius = std::max(s.radius, kMinRadius);
    HBAOGlobals g{};
    g.radius = s.radius * 0.5f * (static_cast<float>(halfH) / (2.0f * t));
    // Only this division needs the bounded radius; a radius of 0 simply gives 0 in the product
    // above. A radius of 0.5 gives -4.
    g.negativeInverseSquareRadius = -1.0f / (radius * radius);
    // The quotient against the reference size is a ratio, not a whole number.
    g.maxRadiusPixelCount = std::max(
        16.0f, std::sqrt(static_cast<float>(halfH) * static_cast<float>(halfW) / (1920.0f * 1080.0f)) *
                   s.maxRadiusPixelCount);
    g.aoMultiplier = 2.0f / (1.0f - std::min(s.angleBias, kMaxAngleBias));
    return g;
}

void HBAORendererFeature::Create() {
    hbaoMaterial = std::make_shared<render::Material>(shader);
    hbaoPass = std::make_unique<HBAORenderPass>(hbaoSettings, hbaoMaterial);
}

void HBAORendererFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    const auto& c = data.cameraData;
    // Drawing the UI layer excludes game cameras only; a camera of another type with that layer in
    // its mask still gets the effect if post-processing is on.
    if (c.cameraType == render::CameraType::Game && CullsUILayer(c)) return;
    if (hbaoPass && c.postProcessEnabled) renderer.EnqueuePass(hbaoPass.get());
}

void HBAORendererFeature::Dispose() {
    // The pass must return its textures to the pool while it still exists, so this precedes the
    // reset.
    if (hbaoPass) hbaoPass->Dispose();
    hbaoPass.reset();
    hbaoMaterial.reset();
}

void HBAORenderPass::Dispose() {
    auto& pool = render::RenderPipeline::pool();
    if (temp_) pool.Release(temp_);
    if (hbao_) pool.Release(hbao_);
    temp_.reset();
    hbao_.reset();
    // Forgetting the descriptor makes the next Execute see a difference and fetch new textures.
    targetDescriptor = {0, 0};
}

void HBAORenderPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int intensity = render::PipelineId("_Intensity"), radius = render::PipelineId("_Radius"),
                     negInvSq = render::PipelineId("_NegativeInverseSquareRadius"),
                     maxPixels = render::PipelineId("_MaxRadiusPixelCount"), bias = render::PipelineId("_AngleBias"),
                     multiplier = render::PipelineId("_AOMultiplier"), maxDistance = render::PipelineId("_MaxDistance"),
                     falloff = render::PipelineId("_DistanceFalloff"), sharpness = render::PipelineId("_BlurSharpness"),
                     mainTex = render::PipelineId("_MainTex");
    static const int inversedP = render::Shader::PropertyToID("_InversedPMatrix"),
                     inversedVP = render::Shader::PropertyToID("_InversedVPMatrix");
    static const auto tempTex = render::RenderTargetId::Named("_TempHBAOTexture");
    static const auto hbaoTex = render::RenderTargetId::Named("_HBAOTexture");
    if (!material || !hbaoSettings) return;
    const auto& s = *hbaoSettings;
    const auto& target = r.colorDescriptor();
    // 60 degrees stands in when the rendering data carries no camera; the matrices further down
    // are then left as they were.
    const float fov = data.cameraData.camera ? data.cameraData.camera->effectiveFieldOfView() : 60.0f;
    const HBAOGlobals g = HBAOGlobals::Of(s, target.width, target.height, fov);
    cmd.SetGlobalFloat(intensity, s.intensity);
    cmd.SetGlobalFloat(radius, g.radius);
    cmd.SetGlobalFloat(negInvSq, g.negativeInverseSquareRadius);
    cmd.SetGlobalFloat(maxPixels, g.maxRadiusPixelCount);
    cmd.SetGlobalFloat(bias, s.angleBias);
    cmd.SetGlobalFloat(multiplier, g.aoMultiplier);
    cmd.SetGlobalFloat(maxDistance, s.maxDistance);
    cmd.SetGlobalFloat(falloff, s.distanceFalloff);
    if (auto* camera = data.cameraData.camera) {
        // Both matrices go to the material; their values stay readable here too.
        const Matrix4x4 p = camera->projectionMatrix();
        inversedPMatrix = glm::inverse(p);
        inversedVPMatrix = glm::inverse(p * camera->worldToCameraMatrix());
        material->SetMatrix(inversedP, inversedPMatrix);
        material->SetMatrix(inversedVP, inversedVPMatrix);
    }
    cmd.SetGlobalFloat(sharpness, s.sharpness);
    // Starts as a copy of the camera's descriptor, then halves the size, so 1921 becomes 960, and
    // drops depth and multisampling. RG16 is used only where the device can render to it.
    render::RenderTextureDescriptor d = target;
    d.width = target.width / 2;
    d.height = target.height / 2;
    d.depthBufferBits = 0;
    d.msaaSamples = 1;
    d.format = render::GraphicsDevice::SupportsRenderTarget(render::GraphicsFormat::RG16) ? render::GraphicsFormat::RG16
                                                                                         : render::GraphicsFormat::Default;
    d.filter = engine::FilterMode::Bilinear;
    // A change of size or format replaces both textures. Dispose also clears targetDescriptor, so
    // the new one is stored after it.
    if (!(d == targetDescriptor)) {
        Dispose();
        auto& pool = render::RenderPipeline::pool();
        temp_ = pool.Get(d);
        hbao_ = pool.Get(d);
        targetDescriptor = d;
        ++allocations;
    }
    // Each stage reads what the one before wrote: camera to temp, temp to occlusion, occlusion to
    // camera. _MainTex is moved along between the blits for that reason.
    cmd.Blit(r.cameraColorTarget(), tempTex, material.get(), 0);
    cmd.SetGlobalTexture(mainTex, tempTex);
    cmd.Blit(tempTex, hbaoTex, material.get(), 1);
    cmd.SetGlobalTexture(mainTex, hbaoTex);
    cmd.Blit(hbaoTex, r.cameraColorTarget(), material.get(), 2);
}

}  // namespace stalwyn::rendering
