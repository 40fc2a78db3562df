#pragma once
// The framework the game's post effects run in: a renderer per effect reads its component's
// blended values from the volume stack and draws one step of the post-processing chain; the
// data asset builds the eight renderers once, in their drawing order, with one material per
// effect shader.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/pipeline/RenderingData.h"
#include "platform/render/volume/VolumeManager.h"

namespace stalwyn::rendering {

class AbstractVolumeRenderer {
public:
    virtual ~AbstractVolumeRenderer() = default;
    /// The profiling scope the post-processing pass opens around the renderer.
    std::string profilingSampler = "Unnamed Volume Renderer";
    /// Looked up again only when the name changed.
    int profilingId() const {
        if (profilingIdName_ != profilingSampler) {
            profilingIdName_ = profilingSampler;
            profilingId_ = render::PipelineId(profilingSampler);
        }
        return profilingId_;
    }
    virtual bool IsActive() const = 0;
    virtual void Render(render::CommandBuffer& cmd, render::RenderTargetId source, render::RenderTargetId sourceDepth,
                        render::RenderTargetId dest, const render::RenderingData& renderingData) = 0;

private:
    mutable std::string profilingIdName_;
    mutable int profilingId_ = 0;
};

/// A renderer over component T: `settings` is T in the pipeline's volume stack (this frame's
/// blended values). Active while its component is and its material loaded (a renderer without
/// its material draws nothing, and no swap follows it).
template <class T>
class VolumeRenderer : public AbstractVolumeRenderer {
public:
    T& settings() const { return render::VolumeManager::instance().stack().GetComponent<T>(); }
    bool IsActive() const override { return material_ != nullptr && settings().IsActive(); }
    const render::Material* material() const { return material_.get(); }

protected:
    explicit VolumeRenderer(std::shared_ptr<render::Material> material) : material_(std::move(material)) {}
    std::shared_ptr<render::Material> material_;
};

/// The shader names of the effects ("" : a missing reference).
struct ShaderResources {
    std::string RadialBlurPS = "Hidden/Corvane/RadialBlur";
    std::string TwistPS = "Hidden/Corvane/Twist";
    std::string DualKawaseBlurPS = "Hidden/Corvane/DualKawaseBlur";
    std::string ScreenEffectPS = "Hidden/Corvane/ScreenEffect";
    std::string GlitchImageBlockPS = "Hidden/Corvane/GlitchImageBlock";
    std::string GlitchAnalogNoisePS = "Hidden/Corvane/GlitchAnalogNoise";
    std::string UniqueSkillPS = "Hidden/Corvane/UniqueSkill";
    std::string BlitPS = "Hidden/Corvane/Blit";
};
struct TextureResources {};

class VolumeRendererDataBase {
public:
    virtual ~VolumeRendererDataBase() = default;
    virtual const std::vector<std::unique_ptr<AbstractVolumeRenderer>>& GetVolumeRenderers() = 0;
};

class VolumeRendererData;

/// One engine-owned material per effect shader.
class VolumeMaterialLibrary {
public:
    explicit VolumeMaterialLibrary(const VolumeRendererData& data);
    /// A material of the shader; nothing (and an error) for a missing reference, nothing
    /// silently for a shader the device lacks.
    static std::shared_ptr<render::Material> Load(const std::string& shader);

    std::shared_ptr<render::Material> Blit, TwistBlur, RadiaBlur, DualKawaseBlur, ScreenEffect, GlitchImageBlock,
        GlitchAnalogNoise, UniqueSkill;
};

class VolumeRendererData final : public VolumeRendererDataBase {
public:
    ShaderResources Shaders;
    TextureResources Resources;

    /// Builds the eight renderers on the first call; the same list after.
    const std::vector<std::unique_ptr<AbstractVolumeRenderer>>& GetVolumeRenderers() override;

private:
    std::vector<std::unique_ptr<AbstractVolumeRenderer>> m_VolumeRenderers;
    std::unique_ptr<VolumeMaterialLibrary> materials_;
};

}  // namespace stalwyn::rendering
