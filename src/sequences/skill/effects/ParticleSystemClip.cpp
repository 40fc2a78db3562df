/*
 * Turns one effect template into a playable subgraph and derives the clip's length from what the
 * template holds. A graph build resolves the parent, creates the instance through the template's
 * control playable, scans it for animators, particle systems and time-controlled components, and
 * joins the resulting playables under one mixer. Order matters: the instance must exist before the
 * scan, and the duration must be known before the PlaybackAnimator gets its frame count. The rest
 * serves the editor with property previews, field copies, Lua export and the reaction to a changed
 * template.
 */
#include "sequences/skill/effects/ParticleSystemClip.h"

#include <cmath>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableGraph.h"
#include "platform/device/Application.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/skill/LuaFragment.h"
#include "sequences/skill/effects/TimeControlPlayable.h"
#include "sequences/skill/effects/TindleParticleControlPlayable.h"
#include "sequences/skill/effects/TindleTemplateControlPlayable.h"
#include "sequences/skill/playback/AnimatorControlPlayable.h"
#include "sequences/skill/playback/PlaybackAnimator.h"

namespace stalwyn {

const std::vector<std::shared_ptr<engine::ParticleSystem>> ParticleSystemClip::k_EmptyParticlesList;
const std::vector<std::shared_ptr<engine::Animator>> ParticleSystemClip::k_EmptyAcList;
// Both sets are shared by all clips without a lock, so the routines using them must not run on
// several threads at once. Each routine takes out what it put in before it returns.
std::unordered_set<const engine::ParticleSystem*> ParticleSystemClip::s_SubEmitterCollector;
std::set<const engine::PlayableDirector*> ParticleSystemClip::s_ProcessedDirectors;

namespace {

/// The node and its descendants, a node before its children, children by index.
template <class Fn>
void WalkDepthFirst(engine::Node& node, Fn&& fn) {
    fn(node);
    for (int i = 0; i < node.childCount(); ++i)
        if (auto child = node.GetChild(i)) WalkDepthFirst(*child, fn);
}

}  // namespace

std::shared_ptr<engine::Node> NodeReference::Resolve(const engine::PlayableDirector& resolver) const {
    bool valid = false;
    // A name counts only when the director reports it valid and it holds a node; anything else
    // falls through to the default node and then to the path.
    if (!exposedName.empty())
        if (auto value = std::dynamic_pointer_cast<engine::Node>(resolver.GetReferenceValue(exposedName, &valid));
            valid && value)
            return value;
    if (auto value = defaultValue.lock(); engine::IsAlive(value)) return value;
    if (defaultPath.empty() || resolver.node() == nullptr) return nullptr;
    auto found = resolver.node()->Find(defaultPath);
    return engine::IsAlive(found) ? found : nullptr;
}

ParticleSystemClip::~ParticleSystemClip() {
    if (engine::Application::isPlaying()) SkillEditorAgent::RemoveParticleByID(localFieldID);
}

void ParticleSystemClip::OnEnable() {
    // Zero stands for no seed chosen yet. Any other value is kept, because replays show the same
    // particles only while the seed stays the same.
    if (particleRandomSeed == 0)
        particleRandomSeed = static_cast<uint32_t>(engine::Random::Global().Range(1, k_MaxRandInt));
}

uint32_t ParticleSystemClip::clipCaps() const {
    uint32_t caps = engine::kClipCapsClipIn | engine::kClipCapsSpeedMultiplier;
    if (m_SupportLoop) caps |= engine::kClipCapsLooping;
    return caps;
}

std::shared_ptr<engine::PlayableBehaviour> ParticleSystemClip::CreateBehaviour(engine::PlayableDirector& director,
                                                                               engine::Node* owner) {
    engine::PlayableGraph* graph = director.playableGraph();
    if (graph == nullptr) return nullptr;
    return CreatePlayable(*graph, director, owner);
}

std::shared_ptr<ClipSubgraph> ParticleSystemClip::CreatePlayable(engine::PlayableGraph& graph,
                                                                 engine::PlayableDirector& resolver,
                                                                 engine::Node* owner) {
    // Resolved before any field is touched: when it fails, the duration, container and flags of
    // the last build remain as they were.
    const auto parent = parentSceneNode.Resolve(resolver);
    if (!parent) return nullptr;
    // A template already set wins over the location. A loaded one is stored in the field, so later
    // builds skip the load; a failed load or an asset of another type leaves it null, and the
    // build goes on without creating an instance.
    if (!templateSceneNode && !templateLocation.empty())
        templateSceneNode = std::dynamic_pointer_cast<pkg::TemplateAsset>(
            engine::PlayableDirector::ResolveAsset(templateLocation, templateKeep_));

    std::vector<PlayableEntry> playables;
    std::shared_ptr<PlaybackAnimator> playback;
    if (templateSceneNode) {
        localFieldID = GetInstanceID();
        // An unset scale is zero and would shrink the effect to nothing, so a length below about
        // 0.00001 becomes one: (0, 0, 0) turns into (1, 1, 1), while (0.1, 0, 0), with a squared
        // length of 0.01, stays. The field itself is rewritten, so a later export shows the new
        // value.
        if (glm::dot(scale, scale) < 9.9999994e-11f) scale = Vector3(1.0f);
        // The placement fields are copied into a new object, so editing them afterwards does not
        // alter this instance's parameters; the next build takes the edits up.
        auto params = std::make_shared<ParticleParams>();
        params->offset = offset;
        params->rotOffset = rotOffset;
        params->scale = scale;
        params->fixedPosition = fixedPosition;
        params->fixedRotation = fixedRotation;
        params->isfullyFollow = isfullyFollow;
        params->isIgnorePointRot = isIgnorePointRot;
        params->isFollowCamera = isFollowCamera;
        params->mirrorView = mirrorView;
        particleParams = params;
        controlPlayable =
            TindleTemplateControlPlayable::Create(localFieldID, graph, templateSceneNode, parent, particleParams);
        const auto control = std::static_pointer_cast<TindleTemplateControlPlayable>(controlPlayable.behaviour);
        container = control ? control->templateInstance() : nullptr;
        if (container) {
            playback = container->GetComponent<PlaybackAnimator>();
            if (!playback) playback = container->AddComponent<PlaybackAnimator>();
        }
        // Pushed first to become input 0, so its callbacks run before those of the playables that
        // work on the instance it owns.
        if (controlPlayable.behaviour) playables.push_back(controlPlayable);
    }

    // Cleared here because UpdateDurationAndLoopFlag writes nothing when both lists are empty. An
    // instance with neither animators nor particle systems thus ends with duration 0 and no
    // looping, not with the values of an earlier build.
    m_Duration = 0.0;
    m_SupportLoop = false;
    controllingDirectors = controllingParticles = controllingAnimators = false;

    // A container whose instance went with an earlier graph is no longer there to scan.
    if (!engine::IsAlive(container)) container.reset();
    std::vector<std::shared_ptr<engine::ParticleSystem>> particles;
    if (container) {
        particles = updateParticle ? GetControllableParticleSystems(container) : k_EmptyParticlesList;
        const auto animators = updateAnimatior ? GetControllableAnimator(container) : k_EmptyAcList;
        UpdateDurationAndLoopFlag(particles, animators);
    }
    if (owner != nullptr)
        if (const auto director = owner->GetComponent<engine::PlayableDirector>())
            m_ControlDirectorAsset = director->playableAsset();
    if (container) {
        if (updateITimeControl)
            for (const auto& component : GetControlableScripts(container))
                if (auto entry = TimeControlPlayable::Create(graph, component); entry.behaviour)
                    playables.push_back(std::move(entry));
        if (updateParticle)
            for (const auto& system : particles) {
                if (!system) continue;
                // Every root system gets the clip's one seed. A system that yields no behaviour is
                // dropped and does not set the flag.
                if (auto entry = TindleParticleControlPlayable::Create(graph, system, particleRandomSeed);
                    entry.behaviour) {
                    playables.push_back(std::move(entry));
                    controllingParticles = true;
                }
            }
    }

    // The mixer is wired while the vector is still filled; the next line moves the entries into
    // the subgraph.
    const engine::Playable mixer = ConnectPlayablesToMixer(graph, playables);
    auto subgraph = std::make_shared<ClipSubgraph>(mixer, std::move(playables));
    if (playback) playback->SetFrame(FrameCountFor(duration()));
    return subgraph;
}

int32_t ParticleSystemClip::FrameCountFor(double seconds) {
    // Rounds up so that a last partial frame is covered: 1.25 s gives 37.5 and so 38 frames.
    const double frames = std::ceil(seconds * 30.0);
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // fallback. Casting a value outside the range would be undefined behaviour.
    if (!(frames >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          frames <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(frames);
}

engine::Playable ParticleSystemClip::ConnectPlayablesToMixer(engine::PlayableGraph& graph,
                                                             const std::vector<PlayableEntry>& playables) {
    // One slot per entry is made up front, so the loop index is also the input index and matches
    // the order in which ClipSubgraph calls the behaviours.
    const engine::Playable mixer = graph.CreateMixer(static_cast<int>(playables.size()));
    for (size_t i = 0; i < playables.size(); ++i) {
        graph.Connect(playables[i].playable, mixer, static_cast<int>(i));
        graph.SetInputWeight(mixer, static_cast<int>(i), 1.0f);
    }
    return mixer;
}

void ParticleSystemClip::CreateActivationPlayable(const std::shared_ptr<engine::Node>& root,
                                                  engine::PlayableGraph& graph,
                                                  std::vector<PlayableEntry>& outputs) const {
    // Create answers a node that is gone with an empty entry; the test on the behaviour keeps it
    // out of the outputs.
    if (auto entry = ActivationControlPlayable::Create(graph, root, postPlayback); entry.behaviour)
        outputs.push_back(std::move(entry));
}

void ParticleSystemClip::SearchHierarchyAndConnectAnimator(
    const std::vector<std::shared_ptr<engine::Animator>>& animators, engine::PlayableGraph& graph,
    std::vector<PlayableEntry>& outputs) const {
    // The state is carried over by number, so both enums must stay numbered alike.
    const auto state = static_cast<AnimatorControlPlayable::PostPlaybackState>(postPlayback);
    for (const auto& animator : animators) {
        if (!engine::IsAlive(animator) || animator->node() == nullptr) continue;
        auto created = AnimatorControlPlayable::Create(graph, animator->nodeShared(), state);
        if (created.behaviour) outputs.push_back({created.playable, created.behaviour});
    }
}

void ParticleSystemClip::UpdateDurationAndLoopFlag(
    const std::vector<std::shared_ptr<engine::ParticleSystem>>& particleSystems,
    const std::vector<std::shared_ptr<engine::Animator>>& animators) {
    if (particleSystems.empty() && animators.empty()) return;
    // Minus infinity marks that nothing was measured. Zero could not, since an animator whose
    // controller has no clips measures 0 and must not get the default.
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    double length = kNone;
    bool loops = false;
    for (const auto& animator : animators) {
        if (!animator || !animator->hasController()) continue;
        // Clips of one animator add up, while animators and systems compete for the maximum: clips
        // of 0.5 and 0.75 s give 1.25, and beside a system of 2 s the result is 2. One looping
        // clip or system makes the whole effect loop.
        float sum = 0.0f;
        for (const auto& clip : animator->runtimeAnimatorController->animationClips()) {
            if (!clip) continue;
            sum += clip->length;
            if (!loops && clip->isLooping) loops = true;
        }
        length = std::max(length, static_cast<double>(sum));
    }
    for (const auto& system : particleSystems) {
        if (!system) continue;
        length = std::max(length, static_cast<double>(system->duration));
        loops = loops || system->loop;
    }
    if (length == kNone) length = engine::kDefaultClipDuration;
    m_Duration = length;
    m_SupportLoop = loops;
}

std::vector<std::shared_ptr<engine::ParticleSystem>> ParticleSystemClip::GetControllableParticleSystems(
    const std::shared_ptr<engine::Node>& node) const {
    std::vector<std::shared_ptr<engine::ParticleSystem>> roots;
    if (!engine::IsAlive(node)) return roots;
    // The switch only decides whether a node without a system of its own is searched. Once the
    // node has one, its whole hierarchy is walked either way.
    if (!searchHierarchy && !node->GetComponent<engine::ParticleSystem>()) return roots;
    WalkDepthFirst(*node, [&](engine::Node& n) {
        const auto system = n.GetComponent<engine::ParticleSystem>();
        if (!system) return;
        // Sub-emitters are noted for every system met, root or not. With A emitting B and B
        // emitting C, met in that order, only A becomes a root.
        if (!s_SubEmitterCollector.contains(system.get())) roots.push_back(system);
        for (int i = 0; i < system->subEmittersCount(); ++i)
            if (const auto sub = system->GetSubEmitterSystem(i)) s_SubEmitterCollector.insert(sub.get());
    });
    // Emptied for the next search, where a stale pointer could equal the address of a new system
    // and hide it.
    s_SubEmitterCollector.clear();
    return roots;
}

std::vector<std::shared_ptr<engine::Animator>> ParticleSystemClip::GetControllableAnimator(
    const std::shared_ptr<engine::Node>& node) const {
    if (!searchHierarchy || !engine::IsAlive(node)) return {};
    return node->GetComponentsInChildren<engine::Animator>(true);
}

std::vector<std::shared_ptr<engine::Component>> ParticleSystemClip::GetControlableScripts(
    const std::shared_ptr<engine::Node>& root) {
    std::vector<std::shared_ptr<engine::Component>> out;
    if (!engine::IsAlive(root)) return out;
    // ITimeControl is tested by cast on each component, so a class takes part by implementing the
    // interface, whatever its component type.
    for (const auto& component : root->GetComponentsInChildren<engine::Component>(false))
        if (dynamic_cast<engine::ITimeControl*>(component.get()) != nullptr) out.push_back(component);
    return out;
}

void ParticleSystemClip::GatherProperties(engine::PlayableDirector* director, IPropertyCollector& collector) {
    if (director == nullptr || s_ProcessedDirectors.contains(director)) return;
    // Marks the director as in progress. A component that previews its own properties may lead
    // back here with the same director, and the check above then ends the recursion; the erase at
    // the end lets a later preview gather again.
    s_ProcessedDirectors.insert(director);
    if (const auto parent = parentSceneNode.Resolve(*director)) {
        if (updateParticle)
            for (const auto& system : parent->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                if (system->node() == nullptr) continue;
                collector.AddFromName(*system->node(), "ParticleSystem", "randomSeed");
                collector.AddFromName(*system->node(), "ParticleSystem", "autoRandomSeed");
            }
        if (updateITimeControl)
            for (const auto& component : GetControlableScripts(parent)) {
                // A component that can list its own properties does so; the others are registered
                // through the component itself.
                if (auto* preview = dynamic_cast<IPropertyPreview*>(component.get()))
                    preview->GatherProperties(*director, collector);
                else if (component->node() != nullptr)
                    collector.AddFromComponent(*component->node(), *component);
            }
    }
    s_ProcessedDirectors.erase(director);
}

void ParticleSystemClip::PreviewActivation(const std::vector<std::shared_ptr<engine::Node>>& nodes,
                                           IPropertyCollector& collector) {
    for (const auto& node : nodes)
        if (engine::IsAlive(node)) collector.AddFromName(*node, "GameObject", "m_IsActive");
}

std::string ParticleSystemClip::ExportLua(const std::string& pathName, int targetType, const std::string& assetPath,
                                          int clipInMS) const {
    LuaFragment f(256);
    f.Text("type", "load")
        .Bool("isApplyPause", isApplyPause)
        .Text("path", pathName)
        .Int("targetType", targetType)
        .Vec3Array("posOffset", offset)
        .Vec3Array("rotOffset", rotOffset)
        .Vec3Array("scale", scale)
        .Bool("fixedPosition", fixedPosition)
        .Bool("fixedRotation", fixedRotation)
        .Bool("isfullyFollow", isfullyFollow)
        .Bool("isIgnorePointRot", isIgnorePointRot)
        .Text("assetPath", assetPath);
    // From here on a key is written only when its field differs from the default. A positive keep
    // time goes through the millisecond conversion, a negative one through ToInt alone.
    if (isNotDestroy != 0.0)
        f.Int("isNotDestroy", isNotDestroy > 0.0 ? CommonFuns::TimeToIntMS(isNotDestroy) : CommonFuns::ToInt(isNotDestroy));
    if (isFollowCamera) f.Raw("isFollowCamera", "true");
    if (isNoToLayer) f.Raw("isNoToLayer", "true");
    if (mirrorView != MirrorViewEnum::None) f.Int("mirrorView", static_cast<int>(mirrorView));
    if (clipInMS > 0) f.Int("clipIn", clipInMS);
    return f.Take();
}

// The template pointer is shared, so both clips refer to one template object. The parent
// reference, the seed and the results of a graph build are left out, and the target keeps its own.
void ParticleSystemClip::CopyFieldsTo(ParticleSystemClip& target) const {
    target.templateSceneNode = templateSceneNode;
    target.templateLocation = templateLocation;
    target.updateParticle = updateParticle;
    target.updateITimeControl = updateITimeControl;
    target.searchHierarchy = searchHierarchy;
    target.postPlayback = postPlayback;
    target.isApplyPause = isApplyPause;
    target.offset = offset;
    target.rotOffset = rotOffset;
    target.scale = scale;
    target.fixedPosition = fixedPosition;
    target.fixedRotation = fixedRotation;
    target.isfullyFollow = isfullyFollow;
    target.isIgnorePointRot = isIgnorePointRot;
    target.isFollowCamera = isFollowCamera;
    target.mirrorView = mirrorView;
    target.isNotDestroy = isNotDestroy;
}

void ParticleSystemClip::OnTemplateSceneNodeChange() {
    // Removal and the new request use the same id, so the removal has to come first or it would
    // address the new instance. The rebuild comes last, when the template and container are
    // settled.
    SkillEditorAgent::RemoveParticleByID(localFieldID);
    if (templateSceneNode && SkillEditorAgent::GetParticleByIDHandle)
        container = SkillEditorAgent::ParticleByID(localFieldID, templateSceneNode);
    SkillEditorAgent::Rebuild();
}

}  // namespace stalwyn
