/*
 * Keeps one shared list of enabled decal projectors and draws them in a single render pass.
 * Enabling or disabling a projector edits the list and then calls the demand hook. The renderer
 * feature enqueues its pass only while the list has entries, and the pass walks the list again to
 * skip what this camera must not show.
 */
#include "platform/render/DecalProjector.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::render {

namespace {
std::vector<DecalProjector*>& Enabled() {
    static std::vector<DecalProjector*> projectors;
    return projectors;
}
std::function<void(bool)>& Hook() {
    static std::function<void(bool)> hook;
    return hook;
}
int fadeFactorId() {
    static const int id = PipelineId("_DecalFadeFactor");
    return id;
}
}  // namespace

const std::vector<DecalProjector*>& DecalProjector::enabledProjectors() { return Enabled(); }

void DecalProjector::SetDemandHook(std::function<void(bool)> hook) { Hook() = std::move(hook); }

void DecalProjector::OnEnable() {
    // The list changes before the hook runs, so a hook that reads enabledProjectors() sees the new
    // state.
    Enabled().push_back(this);
    if (Hook()) Hook()(true);
}

void DecalProjector::OnDisable() {
    std::erase(Enabled(), this);
    if (Hook()) Hook()(false);
}

DecalRendererFeature::DecalRendererFeature() : RendererFeature("Decal", "DecalRendererFeature") {}

void DecalRendererFeature::AddRenderPasses(PipelineRenderer& renderer, RenderingData&) {
    if (!DecalProjector::enabledProjectors().empty()) renderer.EnqueuePass(&pass_);
}

void DecalRendererFeature::Pass::Execute(PipelineRenderer& r, CommandBuffer& cmd, const RenderingData& data) {
    const CameraData& c = data.cameraData;
    const Vector3 eye = c.camera && c.camera->node() ? c.camera->node()->position() : Vector3(0.0f);
    cmd.SetRenderTarget(r.cameraColorTarget(), LoadAction::Load, StoreAction::Store, r.cameraDepthTarget(),
                        LoadAction::Load, StoreAction::Store);
    for (DecalProjector* p : DecalProjector::enabledProjectors()) {
        engine::Node* n = p->node();
        // The negated comparison also skips a NaN fade.
        if (!p->material || !n || !n->activeInHierarchy() || !(p->fadeFactor > 0.0f)) continue;
        // The range test comes first because a shift by a negative count or by more than 31 is
        // undefined. Layer 3 tests mask value 8.
        if (n->layer() < 0 || n->layer() > 31 || (c.cullingMask & (1 << n->layer())) == 0) continue;
        if (glm::distance(eye, n->position()) > p->drawDistance) continue;
        // Recorded before the draw so that each decal is drawn with its own fade; 1.5 is recorded
        // as 1.
        cmd.SetGlobalFloat(fadeFactorId(), std::min(p->fadeFactor, 1.0f));
        cmd.DrawRenderer(p, p->material.get(), 0, 0);
    }
}

}  // namespace stalwyn::render
