/*
 * For each camera, AddRenderPasses decides whether distortion runs and records that in enqueued_,
 * SetupRenderPasses then picks the depth target, and Execute draws with it. The feature owns the
 * pass and gives the renderer a raw pointer, so the pass must outlive the frame that uses it.
 * Create has to run first, since without a pass nothing is enqueued.
 */
#include "rendering/pipeline/Distortion.h"

#include <cmath>

#include "rendering/pipeline/RenderTextureRequire.h"

namespace stalwyn::rendering {

void DistortionRenderFeature::Create() {
    // Calling this again destroys the previous pass, so pointers obtained from pass() or still
    // queued in a renderer would dangle.
    pass_ = std::make_unique<DistortionPass>(std::make_shared<render::PipelineMaterial>("Hidden/Corvane/Distortion"));
}

void DistortionRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    const auto& c = data.cameraData;
    // Written on every call, including to false, so one camera's decision does not carry over to
    // the next. True implies that pass_ exists, which SetupRenderPasses relies on when it
    // dereferences it.
    enqueued_ = pass_ && RenderTextureRequireManager::Instance().useDistortion() &&
                c.cameraType == render::CameraType::Game && !c.isUICamera && c.cullingMask != 0;
    if (enqueued_) renderer.EnqueuePass(pass_.get());
}

void DistortionRenderFeature::SetupRenderPasses(render::PipelineRenderer& renderer, const render::RenderingData&) {
    if (!enqueued_) return;
    // Colour and depth attached together need equal sample counts, so the handle and the count are
    // chosen as a pair: 1 for the copied depth, the camera colour's count for the camera depth.
    if (renderer.requiresDepthCopyPass_Corvane) {
        pass_->depthTargetHandle = renderer.copiedDepthTexture();
        pass_->accumulationMsaaSamples = 1;
    } else {
        pass_->depthTargetHandle = renderer.cameraDepthTarget();
        pass_->accumulationMsaaSamples = renderer.colorDescriptor().msaaSamples;
    }
}

void DistortionPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int scope = render::PipelineId("Distortion Accumulation");
    static const auto accumulation = render::RenderTargetId::Named("_DistortionAccumulateResult");
    static const int inverseTan = render::PipelineId("_InverseTanHalfFOV");
    static const int colorTexture = render::PipelineId("_ColorTexture");
    const auto& c = data.cameraData;
    cmd.BeginSample(scope);
    const auto& target = r.colorDescriptor();
    cmd.GetTemporaryRT(accumulation, {target.width, target.height, 0, render::GraphicsFormat::ARGB32,
                                      engine::FilterMode::Point, accumulationMsaaSamples});
    const bool base = c.renderType == engine::Camera::RenderType::Base;
    cmd.SetRenderTarget(accumulation, base ? render::LoadAction::Clear : render::LoadAction::Load,
                        render::StoreAction::Store, depthTargetHandle, render::LoadAction::Load,
                        render::StoreAction::Store);
    // Only a base camera starts from zero colour; other cameras load what is there. Depth is
    // loaded in both cases.
    if (base) cmd.ClearRenderTarget(false, true, Color{0, 0, 0, 0});
    const float fov = c.camera ? c.camera->effectiveFieldOfView() : 60.0f;
    // With a 60 degree field of view the half angle is 30, its tangent about 0.577 and the value
    // sent about 1.732. 60 also stands in when there is no camera.
    cmd.SetGlobalFloat(inverseTan, 1.0f / std::tan(fov * 0.5f * 3.14159265358979f / 180.0f));
    cmd.DrawRenderers(c.cullingMask, render::RenderQueueRange::Transparent(), "DistortionV2");
    // The image is read from the current colour target and written to the back buffer, as a target
    // cannot be sampled while it is drawn to. SwapColorBuffer below then makes the result current.
    cmd.SetRenderTarget(r.backColorBuffer());
    cmd.SetViewProjectionIdentity(true);
    cmd.SetGlobalTexture(colorTexture, r.cameraColorTarget());
    cmd.DrawMesh(material_.get(), 0, 0);
    cmd.SetViewProjectionIdentity(false);
    cmd.ReleaseTemporaryRT(accumulation);
    r.SwapColorBuffer();
    cmd.EndSample(scope);
}

}  // namespace stalwyn::rendering
