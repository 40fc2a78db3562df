/*
 * Builds a reflection of the camera image with a compute shader and draws the reflective surfaces
 * with it. Marker components keep two shared statics, a count and a plane height; the feature
 * enqueues its pass only while the count is above zero. Create builds the pass or leaves it null,
 * and a null pass means no work. In Execute, Prepare must come first, since the shader parameters
 * and group counts use the size it computes.
 */
#include "rendering/features/SSPR.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

namespace {
const render::RenderTargetId& ReflectionTex() {
    static const auto id = render::RenderTargetId::Named("_ReflectionTex");
    return id;
}
const render::RenderTargetId& HeightBuffer() {
    static const auto id = render::RenderTargetId::Named("_ReflectionHeightBuffer");
    return id;
}
// Rounds up so that a partly filled group still covers the last pixels: 911 pixels in groups of 8
// give 918 / 8 = 114, where plain division would give 113. A divisor of zero or less yields no
// groups.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

// The height is sampled at this moment only; a plane that moves afterwards keeps its old height
// until a marker is enabled again.
void SSPRObject::OnEnable() {
    ++counter;
    globalPlaneHeight = node()->position().y;
}

void SSPRObject::OnDisable() {
    --counter;
}

// The settings are kept by reference to the feature's own member, so edits apply from the next
// Execute and the feature must outlive the pass. A null shader is treated like a missing kernel:
// both throw, and Create catches it.
SSPRRenderFeature::SSPRPass::SSPRPass(std::shared_ptr<render::ComputeShader> shader, const Settings& s)
    : RenderPass("SSPR", render::RenderPassEvent::AfterRenderingSkybox), cs(std::move(shader)), settings(s) {
    kernelIndex = cs ? cs->FindKernel("SSPR") : -1;
    if (kernelIndex < 0) throw std::invalid_argument("SSPR: the compute shader has no kernel \"SSPR\"");
}

void SSPRRenderFeature::Create() {
    // The old pass is dropped before any check, so an early return or a failed construction cannot
    // leave one built from a previous shader.
    ssprPass.reset();
    if (!IsSupported()) return;
    try {
        ssprPass = std::make_unique<SSPRPass>(cs, settings);
    } catch (const std::invalid_argument&) {
        // A shader without its kernel leaves the feature inert.
    }
}

void SSPRRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    const auto& c = data.cameraData;
    // The renderer receives a plain pointer; ownership stays with the feature.
    if (ssprPass && SSPRObject::counter > 0 && !(c.cameraType == render::CameraType::Game && CullsUILayer(c)))
        renderer.EnqueuePass(ssprPass.get());
}

// The height comes from the settings and the width follows the camera's aspect, rounded up. A 1920
// x 1080 target at height 512 gives 910.2, so 911 x 512. Clamping to 1 guards against a zero
// division and empty textures.
void SSPRRenderFeature::SSPRPass::Prepare(render::CommandBuffer& cmd, const render::RenderTextureDescriptor& target) {
    const int height = std::max(1, settings.ResolutionHeight);
    rtSize.y = height;
    rtSize.x = std::max(1, static_cast<int>(std::ceil(static_cast<double>(target.width) /
                                                      static_cast<double>(std::max(1, target.height)) * height)));
    render::RenderTextureDescriptor d{rtSize.x, rtSize.y, 0, render::GraphicsFormat::ARGB32, engine::FilterMode::Bilinear};
    d.sRGB = false;
    d.useMipMap = false;
    d.enableRandomWrite = true;
    cmd.GetTemporaryRT(ReflectionTex(), d);
    // The height buffer reuses the descriptor, so size, filter and random write carry over and
    // only the format changes. The wider float format serves devices that cannot write the 16-bit
    // one at random.
    d.format = render::GraphicsDevice::SupportsRandomWrite(render::GraphicsFormat::R16_SFloat)
                   ? render::GraphicsFormat::R16_SFloat
                   : render::GraphicsFormat::R32_SFloat;
    cmd.GetTemporaryRT(HeightBuffer(), d);
}

void SSPRRenderFeature::SSPRPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                          const render::RenderingData&) {
    static const int rtSizeId = render::PipelineId("_RTSize"), planeHeight = render::PipelineId("_PlaneHeight"),
                     depthTexture = render::PipelineId("_DepthTexture"), colorTexture = render::PipelineId("_ColorTexture"),
                     ssprKernel = render::PipelineId("SSPR"), fillKernel = render::PipelineId(fillHolesKernelName);
    Prepare(cmd, r.colorDescriptor());
    const auto* shader = cs.get();
    cmd.SetComputeVectorParam(shader, rtSizeId, {static_cast<float>(rtSize.x), static_cast<float>(rtSize.y), 0, 0});
    cmd.SetComputeFloatParam(shader, planeHeight, SSPRObject::globalPlaneHeight);
    cmd.SetComputeTextureParam(shader, kernelIndex, ReflectionTex().id, ReflectionTex());
    cmd.SetComputeTextureParam(shader, kernelIndex, HeightBuffer().id, HeightBuffer());
    cmd.SetComputeTextureParam(shader, kernelIndex, depthTexture, r.copiedDepthTexture());
    cmd.SetComputeTextureParam(shader, kernelIndex, colorTexture, r.cameraColorTarget());
    // Group sizes are asked of the shader, so the counts stay right if its thread layout changes.
    const auto g = cs->GetKernelThreadGroupSizes(kernelIndex);
    const int groupsX = CeilDiv(rtSize.x, g.x), groupsY = CeilDiv(rtSize.y, g.y);
    cmd.DispatchCompute(shader, ssprKernel, groupsX, groupsY, 1);
    // Hole filling works in place on the reflection with half the groups per axis, rounded up: 114
    // x 64 becomes 57 x 32. Textures are bound per kernel, hence the second binding.
    if (settings.NeedFillHoles) {
        const int fill = cs->FindKernel(fillHolesKernelName);
        cmd.SetComputeTextureParam(shader, fill, ReflectionTex().id, ReflectionTex());
        cmd.DispatchCompute(shader, fillKernel, static_cast<int>(std::ceil(groupsX * 0.5)),
                            static_cast<int>(std::ceil(groupsY * 0.5)), 1);
    }
    cmd.SetGlobalTexture(ReflectionTex().id, ReflectionTex());
    // The height buffer has served its kernel by now, while the reflection is still needed by the
    // draw below.
    cmd.ReleaseTemporaryRT(HeightBuffer());
    // Loading both attachments keeps the colour and depth already drawn, over which the tagged
    // renderers are depth-tested and added.
    cmd.SetRenderTarget(r.cameraColorTarget(), render::LoadAction::Load, render::StoreAction::Store,
                        r.cameraDepthTarget(), render::LoadAction::Load, render::StoreAction::Store);
    cmd.DrawRenderers(-1, render::RenderQueueRange::All(), "SSPRObject");
}

void RegisterSSPRObjectType() { reflect::Class<SSPRObject>("SSPRObject").Base<engine::Component>(); }

}  // namespace stalwyn::rendering
