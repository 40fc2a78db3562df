/*
 * Draws the unique-skill picture and marks the characters for it. The feature builds one pass and
 * queues it; while the effect's volume is active, the pass copies the camera colour, hands the
 * volume's values to its material and draws over the camera. UniqueSkillAnimation writes those
 * volume values, so the animation and the pass meet only in the volume system. The helper works
 * separately: it rewrites stencil settings on the materials below a node, and Begin and End calls
 * belong in pairs.
 */
#include "rendering/features/UniqueSkill.h"

#include <algorithm>

#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/features/FeatureSupport.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

namespace {

constexpr int kCompareNotEqual = 6;
constexpr int kCompareAlways = 8;
constexpr int kOperationKeep = 0;

enum class Mark { Begin, End, Hit };

void MarkMaterials(const std::shared_ptr<engine::Node>& node, Mark mark) {
    if (!node) return;
    for (const auto& renderer : node->GetComponentsInChildren<render::Renderer>(true)) {
        if (!renderer) continue;
        for (const auto& material : renderer->materials()) {
            int value = 0;
            if (!material || !UniqueSkillHelper::GetStencil(material.get(), value)) continue;
            // Touches bit 0 alone, so the other stencil bits survive: 4 becomes 5 on Begin and
            // goes back to 4 on End. Hit takes the clearing branch together with End.
            value = mark == Mark::Begin ? (value | 1) : (value & ~1);
            // Both names are written because GetStencil reads "_StencilRef" first and "_Stencil"
            // second; the next call then finds the new value under either.
            material->SetInt("_Stencil", value);
            material->SetInt("_StencilRef", value);
            if (mark == Mark::Begin) material->SetInt("_StencilComp", kCompareNotEqual);
            if (mark == Mark::End) material->SetInt("_StencilComp", kCompareAlways);
            material->SetInt("_StencilOp", kOperationKeep);
        }
    }
}

}  // namespace

void UniqueSkillRenderFeature::Create() {
    renderPass = std::make_unique<UniqueSkillRenderPass>(std::make_shared<render::Material>(shader));
}

void UniqueSkillRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData&) {
    // The renderer gets a borrowed pointer; the feature keeps ownership. Before Create has run
    // there is no pass to queue.
    if (renderPass) renderer.EnqueuePass(renderPass.get());
}

void UniqueSkillRenderPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                    const render::RenderingData& data) {
    static const auto sourceTex = render::RenderTargetId::Named("_SourceTex");
    const auto& volume = render::VolumeManager::instance().stack().GetComponent<UniqueSkillVolume>();
    // Leaves before the temporary texture is requested, so the early exit has nothing to release.
    if (!volume.IsActive()) return;
    render::RenderTextureDescriptor d{data.cameraData.pixelWidth, data.cameraData.pixelHeight, 0,
                                      r.colorDescriptor().format, engine::FilterMode::Point};
    cmd.GetTemporaryRT(sourceTex, d);
    // The scene is copied first, so the shader can sample the picture as it was before this pass
    // draws over it.
    cmd.Blit(r.cameraColorTarget(), sourceTex);
    // Names kept once: the pass writes them every frame without building them again.
    static const std::string readMask = "_StencilReadMask", targetColor = "_TargetColor", progress = "_Progress";
    material->SetFloat(readMask, 1.0f);
    material->SetColor(targetColor, volume.TargetColor.value);
    material->SetFloat(progress, volume.Progress.value);
    cmd.SetGlobalTexture(sourceTex.id, sourceTex);
    DrawFullScreenIntoCamera(r, cmd, material.get(), -1);
    cmd.ReleaseTemporaryRT(sourceTex);
}

void UniqueSkillHelper::BeginSetUniqueSkillEffect(const std::shared_ptr<engine::Node>& node) {
    MarkMaterials(node, Mark::Begin);
}

void UniqueSkillHelper::EndSetUniqueSkillEffect(const std::shared_ptr<engine::Node>& node) {
    MarkMaterials(node, Mark::End);
}

void UniqueSkillHelper::BeginSetHitEffect(const std::shared_ptr<engine::Node>& node) {
    MarkMaterials(node, Mark::Hit);
}

bool UniqueSkillHelper::GetStencil(const render::Material* material, int& stencil) {
    if (!material) return false;
    if (material->HasProperty("_StencilRef")) {
        stencil = material->GetInt("_StencilRef");
        return true;
    }
    if (material->HasProperty("_Stencil")) {
        stencil = material->GetInt("_Stencil");
        return true;
    }
    return false;
}

void UniqueSkillHelper::SetEditorMaterial(const std::shared_ptr<render::Renderer>& renderer) {
    // The renderer's own instances are copies made once per slot; asking again reuses them.
    if (renderer) renderer->material();
}

void UniqueSkillAnimation::Update() {
    const int layer = engine::LayerMask::NameToLayer("PostProcess");
    for (const auto& volume : render::VolumeManager::instance().volumes()) {
        if (!volume || !volume->node() || volume->node()->layer() != layer) continue;
        std::shared_ptr<UniqueSkillVolume> component;
        // The first volume on the layer settles the matter: if its profile lacks the component,
        // later volumes are not tried.
        if (!volume->profile || !volume->profile->TryGet(component) || !component) return;
        // The parameter's range holds for the driven value as for any other writer.
        if (progress == progress)
            component->Progress.value = std::clamp(progress, component->Progress.min, component->Progress.max);
        // Also reached when progress is NaN. NaN is unequal to itself, so the test above skips the
        // clamp and the volume keeps its last progress while the colour still updates.
        component->TargetColor.value = targetColor;
        return;
    }
}

void RegisterUniqueSkillAnimationType() {
    reflect::Class<UniqueSkillAnimation>("UniqueSkillAnimation")
        .Base<engine::Component>()
        .Field("progress", &UniqueSkillAnimation::progress)
        .Field("targetColor", &UniqueSkillAnimation::targetColor);
}

}  // namespace stalwyn::rendering
