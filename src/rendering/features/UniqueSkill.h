#pragma once
// The unique-skill effect: a full-screen colour pass over the scene whose shader tells the
// characters taking part by stencil bit 0, the script helper that sets and clears that bit in the
// characters' materials, and the component that drives the effect's volume values.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::rendering {

class UniqueSkillRenderPass final : public render::RenderPass {
public:
    static constexpr const char* ProfilerTag = "UniqueSkill";
    explicit UniqueSkillRenderPass(std::shared_ptr<render::Material> material)
        : RenderPass(ProfilerTag, render::RenderPassEvent::AfterRenderingTransparents), material(std::move(material)) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

    std::shared_ptr<render::Material> material;
};

class UniqueSkillRenderFeature final : public render::RendererFeature {
public:
    UniqueSkillRenderFeature() : RendererFeature("UniqueSkill", "UniqueSkillRenderFeature") {}
    std::string shader = "Hidden/Corvane/UniqueSkill";
    std::unique_ptr<UniqueSkillRenderPass> renderPass;

    void Create() override;
    /// Every camera, every frame; the pass draws only while the effect's volume is active.
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

/// Marks of the characters that take part in a unique skill (stencil bit 0 of their materials).
/// Works on the renderers' own material instances, so the shared assets stay untouched.
class UniqueSkillHelper {
public:
    static void BeginSetCharacter(const std::shared_ptr<engine::Node>&) {}
    static void EndSetCharacter(const std::shared_ptr<engine::Node>&) {}
    static void EndSetHitEffect(const std::shared_ptr<engine::Node>&) {}
    /// Sets bit 0, compare "not equal" (6), operation "keep" (0).
    static void BeginSetUniqueSkillEffect(const std::shared_ptr<engine::Node>& node);
    /// Clears bit 0, compare "always" (8), operation "keep".
    static void EndSetUniqueSkillEffect(const std::shared_ptr<engine::Node>& node);
    /// Clears bit 0, operation "keep"; the compare function stays.
    static void BeginSetHitEffect(const std::shared_ptr<engine::Node>& node);
    /// "_StencilRef", else "_Stencil"; false when the material has neither.
    static bool GetStencil(const render::Material* material, int& stencil);
    /// Gives the renderer a copy of its shared material, once: a renderer whose material is
    /// already its own copy keeps it.
    static void SetEditorMaterial(const std::shared_ptr<render::Renderer>& renderer);
};

/// Copies its two animated values into the unique-skill volume of the first volume of layer
/// "PostProcess" every frame.
class UniqueSkillAnimation : public engine::Component {
public:
    UniqueSkillAnimation() : Component("UniqueSkillAnimation") {}
    float progress = 0.0f;
    Color targetColor{0.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Update() override;
};

void RegisterUniqueSkillAnimationType();

}  // namespace stalwyn::rendering
