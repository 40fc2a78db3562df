/*
 * Binds each effect component to the material that draws it and gives it a profiling name. The
 * base class supplies the blended settings and the activity test, so a renderer here adds only its
 * Render and whatever state it keeps between frames. That state is small: the blur's target names
 * and a clock in each glitch. Materials come from the shared library and are held jointly, so
 * renderers built on the same one see each other's values.
 */
#pragma once
// The eight effect renderers, in their drawing order on the post-processing chain.
#include <array>

#include "rendering/volumes/EffectVolumes.h"
#include "rendering/volumes/VolumeRenderer.h"

namespace stalwyn::rendering {

using render::CommandBuffer;
using render::RenderingData;
using render::RenderTargetId;

class CircleBlurRenderer final : public VolumeRenderer<CircleBlurVolume> {
public:
    // The circle blur draws with the library's TwistBlur material, so the two differently named
    // things belong together.
    explicit CircleBlurRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.TwistBlur) { profilingSampler = "CircleBlur"; }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
};

class RadialBlurRenderer final : public VolumeRenderer<RadialBlurV2Volume> {
public:
    // This material is also given to RadialBlurRendererTwo, which relies on the values written by
    // this renderer's Render.
    explicit RadialBlurRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.RadiaBlur) { profilingSampler = "RadialBlur"; }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
};

/// The second step of the radial blur: the chromatic fringe over the blur, using the material
/// values the first step set this frame.
class RadialBlurRendererTwo final : public VolumeRenderer<RadialBlurV2Volume> {
public:
    // Taking any material other than the first step's would leave the fringe without its
    // parameters. Both steps also share one profiling name, so they appear under the same label.
    explicit RadialBlurRendererTwo(const VolumeMaterialLibrary& m) : VolumeRenderer(m.RadiaBlur) { profilingSampler = "RadialBlur"; }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
};

class DualKawaseBlurRenderer final : public VolumeRenderer<DualKawaseBlurVolume> {
public:
    // The upper limit for pyramid levels. Rendering clamps its iterations to 8, so the second half
    // of the array is named but not used.
    static constexpr int k_MaxPyramidSize = 16;
    // The two targets of one pyramid step: down receives the image on the way to smaller sizes, up
    // on the way back.
    struct Level {
        RenderTargetId down, up;
    };
    explicit DualKawaseBlurRenderer(const VolumeMaterialLibrary& m);
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
    const std::array<Level, k_MaxPyramidSize>& pyramid() const { return m_Pyramid; }

private:
    std::array<Level, k_MaxPyramidSize> m_Pyramid;
};

class GlitchImageBlockRenderer final : public VolumeRenderer<GlitchImageBlockVolume> {
public:
    explicit GlitchImageBlockRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.GlitchImageBlock) {
        profilingSampler = "GlitchImageBlock";
    }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
    // Seconds on the glitch's own clock, which starts at 1 and returns to 0 after a wrap. Each
    // renderer has its own, so the two glitches need not be in step.
    float TimeX = 1.0f;
};

class GlitchAnalogNoiseRenderer final : public VolumeRenderer<GlitchAnalogNoise> {
public:
    explicit GlitchAnalogNoiseRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.GlitchAnalogNoise) {
        profilingSampler = "GlitchAnalogNoise";
    }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
    float TimeX = 1.0f;
};

class ScreenEffectRenderer final : public VolumeRenderer<ScreenEffectVolume> {
public:
    explicit ScreenEffectRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.ScreenEffect) { profilingSampler = "ScreenEffect"; }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
};

// Needs the depth target as well as the source, because it draws a mesh into dest with depth
// attached instead of blitting.
class UniqueSkillVolumeRenderer final : public VolumeRenderer<UniqueSkillVolume> {
public:
    explicit UniqueSkillVolumeRenderer(const VolumeMaterialLibrary& m) : VolumeRenderer(m.UniqueSkill) { profilingSampler = "UniqueSkill"; }
    void Render(CommandBuffer&, RenderTargetId, RenderTargetId, RenderTargetId, const RenderingData&) override;
};

/// The glitch clock: the frame time added, back to 0 once the sum passes 100 seconds.
float AdvanceGlitchTime(float timeX, float deltaTime);

}  // namespace stalwyn::rendering
