/*
 * Blurs the camera colour by drawing it down a chain of shrinking targets, back up again and
 * finally onto itself. The feature enqueues its pass for each camera without a test of its own;
 * Execute decides from the blended volume whether anything is drawn. Sizes follow the screen and
 * are worked out anew on each execution.
 */
#include "rendering/features/DualKawaseBlurFeature.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

void DualKawaseBlurRenderFeature::Create() {
    m_Pass = std::make_unique<DualKawaseBlurPass>(std::make_shared<render::Material>(m_Shader));
}

void DualKawaseBlurRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData&) {
    if (m_Pass) renderer.EnqueuePass(m_Pass.get());
}

void DualKawaseBlurRenderFeature::DualKawaseBlurPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                                              const render::RenderingData&) {
    const auto& s = render::VolumeManager::instance().stack().GetComponent<DualKawaseBlurVolume>();
    if (!s.IsActive()) return;
    static const int offset = render::Shader::PropertyToID("_Offset");
    m_Material->SetFloat(offset, s.BlurRadius.value);
    // The upper bound is the length of the pyramid's array: 20 becomes 16, and 0 still gives one
    // level.
    const int iterations = std::clamp(s.Iteration.value, 1, BlurPyramid::k_MaxPyramidSize);
    const float scale = std::max(1.0f, s.RTDownScaling.value);
    int w = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::width()) / scale));
    int h = std::max(1, static_cast<int>(static_cast<float>(engine::Screen::height()) / scale));
    const render::RenderTargetId camera = r.cameraColorTarget();
    render::RenderTargetId last = camera;
    // A 1920 x 1080 screen with scale 2 and 3 iterations gives levels of 960 x 540, 480 x 270 and
    // 240 x 135.
    for (int i = 0; i < iterations; ++i) {
        const auto& level = m_Pyramid[i];
        const render::RenderTextureDescriptor d{w, h, 0, render::GraphicsFormat::Default, engine::FilterMode::Bilinear};
        cmd.GetTemporaryRT(level.down, d);
        cmd.GetTemporaryRT(level.up, d);
        cmd.Blit(last, level.down, m_Material.get(), -1);
        last = level.down;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // Starts one above the smallest level, which last already holds: with 3 iterations up 1 is
    // drawn from down 2, then up 0 from up 1. With one iteration the loop does not run.
    for (int i = iterations - 2; i >= 0; --i) {
        cmd.Blit(last, m_Pyramid[i].up, m_Material.get(), -1);
        last = m_Pyramid[i].up;
    }
    cmd.Blit(last, camera, m_Material.get(), 1);
    for (int i = 0; i < iterations; ++i) {
        if (m_Pyramid[i].down != last) cmd.ReleaseTemporaryRT(m_Pyramid[i].down);
        if (m_Pyramid[i].up != last) cmd.ReleaseTemporaryRT(m_Pyramid[i].up);
    }
}

}  // namespace stalwyn::rendering
