/*
 * Works out sizes, scales and mip counts from the pipeline's global switches, adjusts shadow
 * projections, and draws the blit that carries the 3D image into the UI buffer. The free functions
 * hold no state of their own, but several read static members of PipelineRenderer, so their
 * results change with those switches. BlitPass is set up with a size and a conversion first and
 * uses them when it executes.
 */
#include "rendering/pipeline/PipelineSwitches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/device/Console.h"
#include "platform/device/Screen.h"

namespace stalwyn::rendering {

using render::PipelineRenderer;

float GetRealScale(int pixelWidth, int pixelHeight) {
    // Sizes below 1 count as 1, which avoids a division by zero. The result can exceed 1 for small
    // cameras; BeginCamera does the capping.
    const float w = static_cast<float>(std::max(1, pixelWidth)), h = static_cast<float>(std::max(1, pixelHeight));
    return std::min(static_cast<float>(PipelineRenderer::sMaxScreenSize.x) / w,
                    static_cast<float>(PipelineRenderer::sMaxScreenSize.y) / h);
}

render::Int2 GetFixedUISize(int screenWidth, int screenHeight) {
    return PipelineRenderer::FixedUISize(screenWidth, screenHeight);
}

render::Int2 GetFixedUISize() { return GetFixedUISize(engine::Screen::width(), engine::Screen::height()); }

bool IsGammaCorrectEnable(const render::CameraData& cameraData) {
    return PipelineRenderer::sUISplitEnable && PipelineRenderer::sIsGammaCorrectEnable && cameraData.isUICamera;
}

int BloomMipCount(int targetWidth, int targetHeight, bool componentQuarter, int componentMaxIterations) {
    int shift = 1;
    if (componentQuarter || PipelineRenderer::BloomDownscaleMode == render::BloomDownscaleMode::Quarter) shift = 2;
    // Each shift halves the size: 1920x1080 becomes 960x540, or 480x270 for a quarter.
    const int tw = std::max(1, targetWidth) >> shift, th = std::max(1, targetHeight) >> shift;
    // Taken from the longer side: 960 gives log2 of about 9.9, less 1 is 8.9, so 8 levels; 480
    // gives 7. The inner maximum of 1 keeps the logarithm defined when the shift has reduced both
    // sides to 0.
    const int iterations = static_cast<int>(std::floor(std::log2(static_cast<double>(std::max(std::max(tw, th), 1))) - 1.0));
    // Reached when the longer side is under 4 after the shift; one level is then used whatever the
    // two limits say.
    if (iterations < 1) return 1;
    return std::min(iterations, std::min(componentMaxIterations, PipelineRenderer::BloomMaxStep));
}

engine::Camera::AntialiasingMode ResolveAntialiasing(engine::Camera::AntialiasingMode asked, bool useSMAA) {
    if (asked != engine::Camera::AntialiasingMode::SubpixelMorphological) return asked;
    return useSMAA ? asked : engine::Camera::AntialiasingMode::None;
}

Matrix4x4 ApplyShadowProjection(const Matrix4x4& projection, float scale, float horizontal, float vertical) {
    Matrix4x4 t(1.0f), s(1.0f);
    t[3][0] = horizontal;
    t[3][1] = vertical;
    s[0][0] = scale;
    s[1][1] = scale;
    // The scale acts before the translation, so the offsets are not scaled themselves: with scale
    // 2 and horizontal 0.5, an x of 0.25 lands on 1.0 when w is 1.
    return t * s * projection;
}

Matrix4x4 ApplyTexelSnapping(const Matrix4x4& projection, const Matrix4x4& view, int resolution) {
    const Matrix4x4 m = projection * view;
    // Clip space runs from -1 to 1, so one texel is 2 / resolution wide, about 0.00195 at 1024.
    const float texel = 2.0f / static_cast<float>(std::max(1, resolution));
    Matrix4x4 out = projection;
    for (int axis = 0; axis < 2; ++axis) {
        // Matrices are indexed by column first, so m[3] is the translation, the place where the
        // world origin lands.
        const float translation = m[3][axis];
        // nearbyint rounds halves to even in the default rounding mode.
        const float snapped = std::nearbyint(translation / texel) * texel;
        // At 1024 a translation of 0.003 is 1.536 texels, rounds to 2 and becomes 0.00390625. Only
        // the difference is added to the projection; it carries over unchanged to the product as
        // long as the view matrix is affine.
        out[3][axis] += snapped - translation;
    }
    return out;
}

// --- the split blit --------------------------------------------------------------------------

BlitPass::BlitPass(std::shared_ptr<engine::Object> material)
    : RenderPass("BlitPass", render::RenderPassEvent::AfterRenderingPostProcessing + 1), m_BlitMaterial(std::move(material)) {}

void BlitPass::Setup(int width, int height, BlitColorTransform transform) {
    m_Width = width;
    m_Height = height;
    m_BlitColorTransform = transform;
}

void BlitPass::Execute(PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int linearToSrgb = render::PipelineId("_LINEAR_TO_SRGB_CONVERSION");
    static const int srgbToLinear = render::PipelineId("_SRGB_TO_LINEAR_CONVERSION");
    static const int blitTexture = render::PipelineId("_BlitTexture");
    static const int blitScaleBias = render::PipelineId("_BlitScaleBias");
    static const int tag = render::PipelineId(k_UISlpatTag);
    // Leaves before the sample is opened and before the buffers are swapped, so a skipped blit
    // changes neither.
    if (!m_BlitMaterial) {
        // The missing material formats as nothing, as the message always has.
        engine::Console::LogError("Missing . BlitPass render pass will not execute. Check for missing reference in "
                                  "the renderer resources.");
        return;
    }
    cmd.BeginSample(tag);
    const auto& front = r.colorDescriptor();
    // The colour buffer is described anew only if its size differs or the RGBA8 switch is on. This
    // has to precede fetching the targets below, because the draw covers the new size.
    if (PipelineRenderer::sUIRGBA8 || front.width != m_Width || front.height != m_Height) {
        render::RenderTextureDescriptor d = front;
        d.width = m_Width;
        d.height = m_Height;
        if (PipelineRenderer::sUIRGBA8) d.format = render::GraphicsFormat::R8G8B8A8_UNorm;
        r.ReDescribeColorBuffer(d);
    }
    const engine::Object* m = m_BlitMaterial.get();
    // None sets no keyword here. It can rely on both being off, because they are cleared after
    // each draw.
    if (m_BlitColorTransform == BlitColorTransform::Gamma2Line) {
        cmd.SetKeyword(linearToSrgb, false, m);
        cmd.SetKeyword(srgbToLinear, true, m);
    } else if (m_BlitColorTransform == BlitColorTransform::Line2Gamma) {
        cmd.SetKeyword(linearToSrgb, true, m);
        cmd.SetKeyword(srgbToLinear, false, m);
    }
    const auto source = r.cameraColorTarget(), dest = r.backColorBuffer();
    cmd.SetRenderTarget(dest, render::LoadAction::DontCare, render::StoreAction::Store);
    // The camera's rect is a fraction of the target: {0.5, 0, 0.5, 1} on 1280x720 gives a viewport
    // at x 640, 640 wide and 720 high. Without a camera the whole target is used.
    const Rect rect = data.cameraData.camera ? data.cameraData.camera->rect : Rect{0, 0, 1, 1};
    cmd.SetViewport({rect.x * static_cast<float>(m_Width), rect.y * static_cast<float>(m_Height),
                     rect.width * static_cast<float>(m_Width), rect.height * static_cast<float>(m_Height)});
    cmd.SetGlobalTexture(blitTexture, source);
    cmd.SetGlobalVector(blitScaleBias, {1, 1, 0, 0});
    cmd.DrawMesh(m, 0, 0);
    cmd.SetKeyword(linearToSrgb, false, m);
    cmd.SetKeyword(srgbToLinear, false, m);
    // Swapped only after the draw is recorded, since source and dest were taken from the old
    // arrangement.
    r.SwapColorBuffer();
    cmd.EndSample(tag);
}

}  // namespace stalwyn::rendering
