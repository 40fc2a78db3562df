#pragma once
// Owns the effect instance of one effect clip: instanced inactive under the clip's parent node
// when the graph is built, shown and placed (through the editor's placement hook) at the clip's
// first play, hidden at each pause and shown again at later plays unless its mirror side is
// hidden in the current view; destroyed with the graph while the game plays, only hidden in
// edit mode.
#include <cstdint>
#include <memory>

#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/effects/ClipSubgraph.h"

namespace stalwyn {

class TindleTemplateControlPlayable : public engine::PlayableBehaviour {
public:
    using NodePtr = std::shared_ptr<engine::Node>;

    /// A script playable of `graph` owning a new instance of `sceneNodeTemplate` under `parent`;
    /// a null entry for a null template.
    static PlayableEntry Create(int64_t id, engine::PlayableGraph& graph,
                                const SkillEditorAgent::TemplatePtr& sceneNodeTemplate, const NodePtr& parent,
                                std::shared_ptr<ParticleParams> params);

    NodePtr m_Instance;
    bool m_HasAppliedParams = false;
    std::weak_ptr<engine::Node> parent;
    std::shared_ptr<ParticleParams> particleParams;
    /// The instance, or null once it is gone.
    NodePtr templateInstance() const { return engine::IsAlive(m_Instance) ? m_Instance : nullptr; }

    /// Instances the template under `parentNode` (local placement kept) and deactivates it; a
    /// second call only warns and keeps the first instance. Throws std::invalid_argument
    /// "Template cannot be null" for a null template. The id is not kept.
    void Initialize(int64_t id, const SkillEditorAgent::TemplatePtr& sceneNodeTemplate, const NodePtr& parentNode,
                    std::shared_ptr<ParticleParams> params);
    /// True when the params' mirror side is hidden in the current view: Left in the editor's
    /// mirrored preview, Right otherwise; never without params.
    bool IsMirrorHidden() const;

    void OnPlayableDestroy(engine::Playable) override;
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData& frame) override;
};

}  // namespace stalwyn
