/*
 * Maps the component's life cycle onto one AnimPlayable: Awake builds it and loads the clips,
 * OnEnable and OnDisable start and stop the graph, LateUpdate steps the fades and OnDestroy tears
 * it down. Two kinds of names are in play: an entry's logical name leads to a clip, and the clip's
 * own name is the key of its graph node. Several entries can therefore share one node, which
 * shapes how entries are added and removed. Until Awake has run, calls that need the graph do
 * nothing or return a default.
 */
#include "character/animation/TavroAnimation.h"

#include "assets/package/ResourceLoader.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn::TavroAnim {

using engine::AnimatorUpdateMode;

bool TavroAnimation::applyRootMotion() const { return _animator && _animator->applyRootMotion; }

void TavroAnimation::setApplyRootMotion(bool enable) {
    if (_animator) _animator->applyRootMotion = enable;
}

// The flag is kept even without an animator, so a value set before Awake is applied there.
void TavroAnimation::setAnimatePhysics(bool physics) {
    _animatePhysics = physics;
    if (_animator) _animator->updateMode = physics ? AnimatorUpdateMode::AnimatePhysics : AnimatorUpdateMode::Normal;
}

void TavroAnimation::Awake() {
    if (node()) {
        if (auto animator = node()->GetComponent<engine::Animator>()) _animator = animator.get();
    }
    if (_animator) {
        _animator->updateMode = _animatePhysics ? AnimatorUpdateMode::AnimatePhysics : AnimatorUpdateMode::Normal;
        // Without a controller the animator's own state machine cannot compete with the graph for
        // the node.
        _animator->runtimeAnimatorController.reset();
        _animator->Rebind();
    }
    // A template's entries name their clips by path; the clip loads here, before the graph takes it.
    for (auto& entry : _animations) {
        // An entry whose clip fails to load stays in the list with a null Clip, so code that walks
        // the entries must check for it.
        if (entry.Clip || entry.path.empty()) continue;
        auto handle = ResourceLoader::LoadAssetSync(entry.path);
        entry.Clip = handle ? handle->GetAssetObject<engine::AnimationClip>() : nullptr;
        // The handle is kept until OnDestroy, for as long as nodes may use its clip.
        if (entry.Clip)
            _templateClipHandles.push_back(handle);
        else
            engine::Console::LogWarning("TavroAnimation: no animation clip at " + entry.path);
    }
    _animPlayable = std::make_unique<AnimPlayable>();
    _animPlayable->Create(_animator);
    GenerateAnimationWrappers();
}

void TavroAnimation::OnEnable() {
    if (!_animPlayable) return;
    _animPlayable->PlayGraph();
    // Runs on every enable, so switching the component off and on starts the default clip again
    // from time 0 without a fade.
    if (_playAutomatically)
        if (const AnimationWrapper* entry = GetDefaultWrapper()) Play(entry->Clip->name(), 0.0f, 0.0f);
}

void TavroAnimation::OnDisable() {
    if (_animPlayable) _animPlayable->StopGraph();
}

void TavroAnimation::OnDestroy() {
    // Nodes are destroyed before the handles behind their clips are let go.
    if (_animPlayable) _animPlayable->Destroy();
    _templateClipHandles.clear();
}

void TavroAnimation::LateUpdate() {
    if (!stopAutoUpdate_ && _animPlayable) _animPlayable->Update(engine::Time::deltaTime());
}

void TavroAnimation::Play(const std::string& clipName, float fadeLength, float fixedTime) {
    if (_animPlayable) _animPlayable->Play(clipName, fadeLength, fixedTime);
}

void TavroAnimation::Stop(const std::string& clipName) {
    if (_animPlayable) _animPlayable->Stop(clipName);
}

bool TavroAnimation::AddAnimation(const std::shared_ptr<engine::AnimationClip>& clip, const std::string& clipPath,
                                  int layer, bool holdsReference) {
    if (!_animPlayable || !clip) return false;
    return _animPlayable->AddClip(clip->name(), clip, clipPath, layer, holdsReference);
}

bool TavroAnimation::RemoveAnimation(const std::string& clipName) {
    return _animPlayable && _animPlayable->RemoveClip(clipName);
}

bool TavroAnimation::SetAnimationLayer(const std::string& clipName, int layer) {
    return _animPlayable && _animPlayable->SetClipLayer(clipName, layer);
}

AnimState* TavroAnimation::GetState(const std::string& clipName) const {
    return _animPlayable ? _animPlayable->GetAnimState(clipName) : nullptr;
}

bool TavroAnimation::IsPlaying(const std::string& clipName) const {
    return _animPlayable && _animPlayable->IsPlaying(clipName);
}

bool TavroAnimation::IsContains(const std::string& clipName) const {
    return _animPlayable && _animPlayable->IsContains(clipName);
}

void TavroAnimation::SetSpeed(float speed) {
    if (_animPlayable) _animPlayable->SetSpeed(speed);
}

float TavroAnimation::GetSpeed() const { return _animPlayable ? _animPlayable->GetSpeed() : 1.0f; }

// Steps the fades by hand; while stopAutoUpdate_ is off, LateUpdate adds its own step in the same
// frame.
void TavroAnimation::Evaluate(float deltaTime) {
    if (_animPlayable) _animPlayable->Update(deltaTime);
}

// Also null when the last played clip has since been removed, as only its name is remembered.
AnimState* TavroAnimation::GetLastState() const {
    if (!_animPlayable || _animPlayable->GetLastPlayName().empty()) return nullptr;
    return _animPlayable->GetAnimState(_animPlayable->GetLastPlayName());
}

// Entries may share a clip: adding "run" and then "sprint" with one clip makes a single node, on
// the layer given first, and the second call gives its surplus reference back to the cache.
bool TavroAnimation::AddWrapper(const std::string& name, const std::shared_ptr<engine::AnimationClip>& clip,
                                const std::string& clipPath, int layer, engine::WrapMode mode) {
    if (name.empty() || !clip) return false;
    // Read before AddAnimation, after which the clip would be found in any case.
    const bool existed = IsContains(clip->name());
    AnimationWrapper entry{layer, mode, name, clip, clipPath};
    if (!AddAnimation(clip, clipPath, layer)) return false;
    _animations.push_back(std::move(entry));
    // The existing node already holds one reference; the caller took another for this call.
    if (existed) TavroAnimationClipCache::ReleaseClipRefByPath(clipPath);
    return true;
}

void TavroAnimation::RemoveWrapper(const std::string& name) {
    if (name.empty()) return;
    std::string clipName;
    bool found = false;
    // Searches from the back, so among equal names the newest entry goes first, while GetWrapper
    // returns the oldest.
    for (size_t i = _animations.size(); i-- > 0;) {
        if (_animations[i].Clip && _animations[i].name == name) {
            // Copied, because erasing the entry may release the clip that owns the string.
            clipName = _animations[i].Clip->name();
            _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
            break;
        }
    }
    if (!found) return;
    // The node goes only with the last entry that uses it: if "run" and "sprint" share a clip,
    // removing "run" leaves the node in place.
    for (const auto& entry : _animations)
        if (entry.Clip && entry.Clip->name() == clipName) return;
    if (_animPlayable) _animPlayable->RemoveClip(clipName);
}

// The result points into _animations, so adding, removing or clearing entries can leave it
// dangling.
const TavroAnimation::AnimationWrapper* TavroAnimation::GetWrapper(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& entry : _animations)
        if (entry.name == name) return &entry;
    return nullptr;
}

TavroAnimation::AnimationWrapper* TavroAnimation::FindWrapper(const std::string& name) {
    return const_cast<AnimationWrapper*>(GetWrapper(name));
}

void TavroAnimation::WarnMissing(const std::string& name) const {
    engine::Console::LogWarning("AnimationWrapper with name '" + name + "' not found or has no clip.");
}

bool TavroAnimation::SetWrapperLayer(const std::string& name, int layer) {
    AnimationWrapper* entry = FindWrapper(name);
    if (!entry || !entry->Clip) {
        WarnMissing(name);
        return false;
    }
    entry->Layer = layer;
    // Moves the shared node, so other entries with this clip play on the new layer too, whatever
    // their Layer says.
    return SetAnimationLayer(entry->Clip->name(), layer);
}

void TavroAnimation::PlayWrapper(const std::string& name, float fadeLength, float fixedTime) {
    if (name.empty()) return;
    const AnimationWrapper* entry = GetWrapper(name);
    if (!entry || !entry->Clip) {
        WarnMissing(name);
        return;
    }
    const std::string& clipName = entry->Clip->name();
    // A looping clip that is already playing is left alone, so repeated calls do not restart it;
    // another clip starts again at fixedTime each time. Looping is read from the clip's isLooping,
    // not from the entry's Mode.
    if (IsContains(clipName) && (!entry->IsLooping() || !IsPlaying(clipName))) Play(clipName, fadeLength, fixedTime);
}

void TavroAnimation::StopWrapper(const std::string& name) {
    if (name.empty()) return;
    const AnimationWrapper* entry = GetWrapper(name);
    if (!entry || !entry->Clip) {
        WarnMissing(name);
        return;
    }
    Stop(entry->Clip->name());
}

void TavroAnimation::ClearWrappers() {
    if (_animations.empty()) return;
    // Clears the whole graph, including nodes added through AddAnimation without an entry.
    if (_animPlayable) _animPlayable->RemoveAllClips();
    _animations.clear();
}

void TavroAnimation::GenerateAnimationWrappers() {
    if (!_animPlayable) return;
    for (const auto& entry : _animations) {
        if (!entry.Clip) continue;
        // The mode is written to the clip itself. If two entries share a clip, the later Mode
        // wins, while the node keeps the Layer of the earlier entry.
        entry.Clip->wrapMode = entry.Mode;
        // These clips came with the template, not from the cache: their nodes return nothing.
        AddAnimation(entry.Clip, entry.path, entry.Layer, false);
    }
}

const TavroAnimation::AnimationWrapper* TavroAnimation::GetDefaultWrapper() const {
    for (const auto& entry : _animations)
        if (entry.Clip) return &entry;
    return nullptr;
}

void TavroAnimation::RegisterType() {
    // WrapMode is an engine enum that may be registered already, so it is added only if absent.
    if (reflect::TypeRegistry::Get().FindEnum(typeid(engine::WrapMode)) == nullptr)
        reflect::Enum<engine::WrapMode>("WrapMode")
            .Value("Default", engine::WrapMode::Default)
            .Value("Once", engine::WrapMode::Once)
            .Value("Loop", engine::WrapMode::Loop)
            .Value("PingPong", engine::WrapMode::PingPong)
            .Value("ClampForever", engine::WrapMode::ClampForever);
    reflect::Record<AnimationWrapper>("TavroAnimation.AnimationWrapper")
        .Field("Layer", &AnimationWrapper::Layer)
        .Field("Mode", &AnimationWrapper::Mode)
        .Field("name", &AnimationWrapper::name)
        .Field("path", &AnimationWrapper::path);
    reflect::Class<TavroAnimation>("TavroAnimation")
        .Base<engine::Component>()
        .Field("_animations", &TavroAnimation::_animations)
        .Field("_playAutomatically", &TavroAnimation::_playAutomatically)
        .Field("_animatePhysics", &TavroAnimation::_animatePhysics);
    // The authored configuration asset.
    reflect::Enum<TavroAnimTag>("TavroAnimTag")
        .Value("Battle", TavroAnimTag::Battle)
        .Value("World", TavroAnimTag::World)
        .Value("Story", TavroAnimTag::Story)
        .Value("Relax1", TavroAnimTag::Relax1);
    reflect::Record<TavroAnimConfigState>("TavroAnimConfigState")
        .Field("layer", &TavroAnimConfigState::layer)
        .Field("stateName", &TavroAnimConfigState::stateName)
        .Field("clipPath", &TavroAnimConfigState::clipPath);
    reflect::Record<TaggedAnimList>("TaggedAnimList")
        .Field("tag", &TaggedAnimList::tag)
        .Field("states", &TaggedAnimList::states);
    reflect::Class<TavroAnimConfig>("TavroAnimConfig")
        .Base<engine::ScriptableObject>()
        .Field("groups", &TavroAnimConfig::groups);
}

}  // namespace stalwyn::TavroAnim
