#pragma once
// The game's switches on the render pipeline: the render-scale cap, the UI buffer size, the
// bloom mip count, the SMAA switch, shadow projection control and the UI split blit pass.
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

/// min(max screen width / camera pixel width, max screen height / camera pixel height).
float GetRealScale(int pixelWidth, int pixelHeight);
/// The UI buffer size for a screen: the screen scaled by min(1, max UI width / w, max UI height /
/// h), truncated. Exact integer arithmetic, so no screen is a pixel short.
render::Int2 GetFixedUISize(int screenWidth, int screenHeight);
/// For the device's current screen.
render::Int2 GetFixedUISize();
/// A UI camera while split rendering and gamma correction are on.
bool IsGammaCorrectEnable(const render::CameraData& cameraData);
/// Bloom mip levels for a target (`componentQuarter`: the bloom component asks for a quarter).
int BloomMipCount(int targetWidth, int targetHeight, bool componentQuarter, int componentMaxIterations);
/// SMAA stays SMAA only while the asset allows it.
engine::Camera::AntialiasingMode ResolveAntialiasing(engine::Camera::AntialiasingMode asked, bool useSMAA);

/// Translate(h, v, 0) x Scale(s, s, 1) x projection.
Matrix4x4 ApplyShadowProjection(const Matrix4x4& projection, float scale, float horizontal, float vertical);
/// Moves the projection's x and y translation so that projection x view lands on whole shadow
/// texels (halves to even).
Matrix4x4 ApplyTexelSnapping(const Matrix4x4& projection, const Matrix4x4& view, int resolution);

enum class BlitColorTransform { None = 0, Gamma2Line = 1, Line2Gamma = 2 };

/// The UI split blit: the 3D image copied into the UI-size colour buffer (converted to gamma),
/// which the UI cameras then draw on.
class BlitPass final : public render::RenderPass {
public:
    static constexpr const char* k_UISlpatTag = "UI Splat Blit";
    explicit BlitPass(std::shared_ptr<engine::Object> material);
    void Setup(int width, int height, BlitColorTransform transform);
    void Execute(render::PipelineRenderer& renderer, render::CommandBuffer& cmd, const render::RenderingData& data) override;

    std::shared_ptr<engine::Object> m_BlitMaterial;
    int m_Width = 0, m_Height = 0;
    BlitColorTransform m_BlitColorTransform = BlitColorTransform::None;
};

}  // namespace stalwyn::rendering
