/*
 * Manages the life of one effect instance along its clip. Initialize creates it inactive, the
 * first play activates it and hands it to the placement hook, and later plays and pauses just
 * switch its visibility. The flag m_HasAppliedParams separates the first play from the later ones.
 * Each event asks templateInstance first, so an instance destroyed elsewhere turns the event into
 * a no-op.
 */
#include "sequences/skill/effects/TindleTemplateControlPlayable.h"

#include <stdexcept>

#include "platform/anim/PlayableGraph.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/text/Format.h"

namespace stalwyn {

namespace {
/// The wrapper node some hosts put an effect instance in; it goes with the instance.
constexpr const char* kContainerName = "container";
}  // namespace

PlayableEntry TindleTemplateControlPlayable::Create(int64_t id, engine::PlayableGraph& graph,
                                                    const SkillEditorAgent::TemplatePtr& sceneNodeTemplate,
                                                    const NodePtr& parent, std::shared_ptr<ParticleParams> params) {
    // Tested before Initialize, which throws for a null template; callers of Create get an empty
    // entry.
    if (!sceneNodeTemplate) return {};
    auto behaviour = std::make_shared<TindleTemplateControlPlayable>();
    behaviour->Initialize(id, sceneNodeTemplate, parent, std::move(params));
    return {graph.CreateScriptPlayable(0), behaviour};
}

void TindleTemplateControlPlayable::Initialize(int64_t, const SkillEditorAgent::TemplatePtr& sceneNodeTemplate,
                                               const NodePtr& parentNode, std::shared_ptr<ParticleParams> params) {
    if (!sceneNodeTemplate) throw std::invalid_argument("Template cannot be null");
    // This tests the pointer and not whether the node is alive, so an instance destroyed elsewhere
    // still counts as initialized and is not replaced.
    if (m_Instance) {
        engine::Console::LogWarning(
            text::Format("Template Control Playable ({0}) has already been initialized with a Template ({1}).",
                         sceneNodeTemplate->name(), m_Instance->name()));
    } else {
        m_Instance = sceneNodeTemplate->InstantiateRoot(parentNode);
        // Keeps the effect out of sight until the clip plays; a failed instantiation leaves
        // m_Instance null.
        if (m_Instance) m_Instance->SetActive(false);
    }
    parent = parentNode;
    particleParams = std::move(params);
    // Parent and params are replaced on a repeated call as well, so the next play has to apply
    // them to the kept instance.
    m_HasAppliedParams = false;
}

// A Left effect is hidden in the mirrored preview and shown otherwise, a Right effect the other
// way round. Other values are shown in both views.
bool TindleTemplateControlPlayable::IsMirrorHidden() const {
    if (!particleParams) return false;
    if (SkillEditorAgent::MirrorPreview()) return particleParams->mirrorView == MirrorViewEnum::Left;
    return particleParams->mirrorView == MirrorViewEnum::Right;
}

void TindleTemplateControlPlayable::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    const NodePtr instance = templateInstance();
    if (!instance) return;
    if (!m_HasAppliedParams) {
        // Activation comes before the hook, so the hook receives an instance that is already
        // switched on.
        instance->SetActive(true);
        if (SkillEditorAgent::ApplyParticleParamsHandle && particleParams)
            SkillEditorAgent::ApplyParticleParams(instance, parent.lock(), *particleParams);
        // Set even when no hook or no params exist, so a hook installed later is not called for
        // this instance until Initialize runs again.
        m_HasAppliedParams = true;
        return;
    }
    instance->SetActive(!IsMirrorHidden());
}

void TindleTemplateControlPlayable::OnBehaviourPause(engine::Playable, const engine::FrameData& frame) {
    const NodePtr instance = templateInstance();
    // Pause events whose effective state is not Paused leave the instance visible.
    if (instance && frame.effectivePlayState == engine::PlayState::Paused) instance->SetActive(false);
}

void TindleTemplateControlPlayable::OnPlayableDestroy(engine::Playable) {
    const NodePtr instance = templateInstance();
    if (!instance) return;
    // In edit mode m_Instance is kept, so the hidden node stays owned by this behaviour.
    if (!engine::Application::isPlaying()) {
        instance->SetActive(false);
        return;
    }
    // The local pointer still holds the node, so its parent can be read and the node destroyed
    // after the member is cleared.
    m_Instance.reset();
    // The wrapper goes with the instance only when it holds nothing else: an authored node that
    // happens to carry the name keeps its other children.
    engine::Node* wrapper = instance->parent();
    // The instance is itself a child of the wrapper, so a count of 1 means that there is nothing
    // else in it.
    if (wrapper && wrapper->name() == kContainerName && wrapper->childCount() == 1) {
        engine::Object::Destroy(wrapper->shared());
        return;
    }
    engine::Object::Destroy(instance);
}

}  // namespace stalwyn
