#pragma once
// The effect clip of skill sequences. It places one effect template (particle systems, animators
// and time-controlled components) under a parent node of the sequence, shows it while the clip
// plays and drives its particle systems from the clip's local time, so scrubbing and replays look
// the same every time. When the sequence builds its graph the clip builds a small subgraph: a
// plain mixer whose inputs are, in this order, the template control playable (which owns the
// instance), one time-control playable per time-controlled component active at that moment, and
// one particle control playable per root particle system of the instance. The instance also gets
// a PlaybackAnimator whose frame count follows the clip's duration.
//
// While the game plays the instance is made when the graph is built, shown at the clip's first
// play, simulated from clip time and destroyed with the graph. In edit mode nothing is simulated,
// the instance is only hidden with the graph, and the editor's hooks place, preview and rebuild.
// The clip also writes the fragment from which the game's skill scripts rebuild the effect.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/effects/ActivationControlPlayable.h"
#include "sequences/skill/effects/ClipSubgraph.h"
#include "sequences/skill/effects/PropertyPreview.h"

namespace stalwyn::engine {
class Animator;
class ParticleSystem;
class PlayableGraph;
}  // namespace stalwyn::engine

namespace stalwyn {

class PlaybackAnimator;

/// A scene node a clip names: the director's reference of that name, else a default node the
/// editor set, else the node at a path below the director's node.
struct NodeReference {
    std::string exposedName;
    std::weak_ptr<engine::Node> defaultValue;
    std::string defaultPath;
    std::shared_ptr<engine::Node> Resolve(const engine::PlayableDirector& resolver) const;
};

class ParticleSystemClip : public engine::PlayableAsset, public engine::Object {
public:
    static constexpr int32_t k_MaxRandInt = 10000;
    static const std::vector<std::shared_ptr<engine::ParticleSystem>> k_EmptyParticlesList;
    static const std::vector<std::shared_ptr<engine::Animator>> k_EmptyAcList;

    ParticleSystemClip() : Object("ParticleSystemClip") {}
    ~ParticleSystemClip() override;

    NodeReference parentSceneNode;
    SkillEditorAgent::TemplatePtr templateSceneNode;
    /// The package location of the template, loaded at the first graph build without one.
    std::string templateLocation;
    std::shared_ptr<engine::Node> container;
    int64_t localFieldID = 0;
    Vector3 offset{0.0f};
    Vector3 rotOffset{0.0f};
    Vector3 scale{0.0f};
    bool fixedPosition = false;
    bool fixedRotation = false;
    bool isfullyFollow = false;
    bool isIgnorePointRot = false;
    bool isFollowCamera = false;
    std::shared_ptr<ParticleParams> particleParams;
    bool isApplyPause = false;
    double isNotDestroy = 0.0;
    bool isNoToLayer = false;
    MirrorViewEnum mirrorView = MirrorViewEnum::None;
    bool updateParticle = true;
    uint32_t particleRandomSeed = 0;
    bool updateITimeControl = true;
    bool searchHierarchy = true;
    bool updateAnimatior = true;
    /// Kept with the clip for editor tools; the clip's graph does not use it.
    ActivationPostPlayback postPlayback = ActivationPostPlayback::Revert;
    /// Weak: the director plays the timeline that holds this clip.
    std::weak_ptr<engine::TimelineAsset> m_ControlDirectorAsset;
    double m_Duration = engine::kDefaultClipDuration;
    bool m_SupportLoop = false;
    /// The template control playable of the last graph build and its behaviour.
    PlayableEntry controlPlayable;
    bool controllingDirectors = false;
    bool controllingParticles = false;
    bool controllingAnimators = false;

    /// When the asset is enabled or loaded: a seed of 0 becomes a random one in [1, 10000).
    void OnEnable();

    /// Builds the clip's subgraph in `graph`, resolving references through `resolver`; null when
    /// the parent does not resolve.
    std::shared_ptr<ClipSubgraph> CreatePlayable(engine::PlayableGraph& graph, engine::PlayableDirector& resolver,
                                                 engine::Node* owner);
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    double duration() const override { return m_Duration; }
    uint32_t clipCaps() const override;

    /// The edit-mode preview's registration of what scrubbing changes.
    void GatherProperties(engine::PlayableDirector* director, IPropertyCollector& collector);
    /// Registers "m_IsActive" of each node (for editor tools).
    static void PreviewActivation(const std::vector<std::shared_ptr<engine::Node>>& nodes,
                                  IPropertyCollector& collector);
    /// The clip's fragment for the game's skill configuration.
    std::string ExportLua(const std::string& pathName, int targetType, const std::string& assetPath,
                          int clipInMS) const;
    /// Copies the authoring fields (template, switches, placement, mirror side, keep time).
    void CopyFieldsTo(ParticleSystemClip& target) const;
    /// The editor's action when the template reference changes.
    void OnTemplateSceneNodeChange();
    void AutoCreateMirrorTemplate() {}

    /// Components of type T on the node and, with searchHierarchy, below it (inactive ones
    /// included); empty for a null node.
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponent(const std::shared_ptr<engine::Node>& node) const {
        if (!engine::IsAlive(node)) return {};
        return searchHierarchy ? node->GetComponentsInChildren<T>(true) : node->GetComponents<T>();
    }
    /// The root particle systems of the node's hierarchy: a system met as another's sub-emitter
    /// is left to its owner (one met before its owner counts as a root).
    std::vector<std::shared_ptr<engine::ParticleSystem>> GetControllableParticleSystems(
        const std::shared_ptr<engine::Node>& node) const;
    std::vector<std::shared_ptr<engine::Animator>> GetControllableAnimator(
        const std::shared_ptr<engine::Node>& node) const;
    /// The time-controlled components on active nodes of the root's hierarchy, in component order.
    static std::vector<std::shared_ptr<engine::Component>> GetControlableScripts(
        const std::shared_ptr<engine::Node>& root);
    /// A plain mixer fed by the entries with weight 1.
    static engine::Playable ConnectPlayablesToMixer(engine::PlayableGraph& graph,
                                                    const std::vector<PlayableEntry>& playables);
    /// Routines for editor tools (the graph build calls neither): an activation playable for
    /// `root` with postPlayback, and one animator-control playable per animator's node, added to
    /// `outputs`.
    void CreateActivationPlayable(const std::shared_ptr<engine::Node>& root, engine::PlayableGraph& graph,
                                  std::vector<PlayableEntry>& outputs) const;
    void SearchHierarchyAndConnectAnimator(const std::vector<std::shared_ptr<engine::Animator>>& animators,
                                           engine::PlayableGraph& graph, std::vector<PlayableEntry>& outputs) const;
    /// Duration (the longest of the animators' clip sums and the systems' durations, the
    /// sequencer's default when none counts) and loop flag; nothing changes when both are empty.
    void UpdateDurationAndLoopFlag(const std::vector<std::shared_ptr<engine::ParticleSystem>>& particleSystems,
                                   const std::vector<std::shared_ptr<engine::Animator>>& animators);

    /// Frames of 1/30 s the instance's animators are recorded over for `seconds`; what no
    /// integer holds (an infinite duration) gives the smallest 32-bit integer.
    static int32_t FrameCountFor(double seconds);

private:
    static std::unordered_set<const engine::ParticleSystem*> s_SubEmitterCollector;
    static std::set<const engine::PlayableDirector*> s_ProcessedDirectors;
    std::shared_ptr<void> templateKeep_;
};

}  // namespace stalwyn
