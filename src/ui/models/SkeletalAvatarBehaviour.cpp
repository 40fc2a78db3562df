/*
 * Builds skeletal avatars from a data asset and drives them afterwards. The load paths fetch the
 * asset, hand it to Create for the node and component, and store the id or handle on the avatar
 * only on success; a failed load gives the asset back at once, a successful one leaves that to
 * OnDestroy. Playback, speed and duration calls reach the animation through a weak reference and
 * do nothing, or return -1, when it is gone or not valid. The end listener of a one-shot is
 * remembered as an entry and an id, which Play and OnDestroy use together to remove it.
 */
#include "ui/models/SkeletalAvatarBehaviour.h"

#include "assets/package/ResourceLoader.h"
#include "assets/templates/TemplateLoader.h"
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonDataAsset.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "ui/graph/UiNodeWrapper.h"

namespace stalwyn {

namespace {
// A function-local static is built on first use, so the hook can be set from other static
// initialisers whatever order they run in.
SkeletalAvatarBehaviour::EffectRegistration& Registration() {
    static SkeletalAvatarBehaviour::EffectRegistration registration;
    return registration;
}
}  // namespace

// One hook serves all avatars. An empty function turns it off, because AddBoneEffect tests it
// before calling; effects attached earlier are not registered again.
void SkeletalAvatarBehaviour::SetEffectRegistration(EffectRegistration registration) {
    Registration() = std::move(registration);
}

// Returns null when the runtime makes no animation. Create never releases the asset, so its
// callers must do that on null.
std::shared_ptr<SkeletalAvatarBehaviour> SkeletalAvatarBehaviour::Create(const std::shared_ptr<engine::Object>& object,
                                                                         Vector3 position, Vector3 scale) {
    auto asset = std::dynamic_pointer_cast<skeletal::SkeletonDataAsset>(object);
    auto animation = skeletal::SkeletonAnimation::NewSkeletonAnimationNode(asset);
    if (!animation) return nullptr;
    animation->skeleton()->SetBonesToSetupPose();
    auto node = animation->nodeShared();
    node->setName(asset->name());
    // Dividing by the asset's own scale cancels it out: a requested 1 with an asset scale of 0.01
    // gives a node scale of 100. A negative x keeps its sign and mirrors the avatar; scale.z is
    // ignored.
    node->setLocalScale(Vector3(scale.x / asset->scale(), scale.y / asset->scale(), 1.0f));
    node->setLocalPosition(position);
    auto avatar = node->AddComponent<SkeletalAvatarBehaviour>();
    avatar->_skeletalAnimation = animation;
    return avatar;
}

std::shared_ptr<SkeletalAvatarBehaviour> SkeletalAvatarBehaviour::Load(const std::string& pack, const std::string& name,
                                                                       Vector3 position, Vector3 scale) {
    std::shared_ptr<skeletal::SkeletonDataAsset> asset;
    const int64_t id = ResourceLoader::LoadAssetSync(pack, name, asset);
    if (!asset) {
        // The id is given back even though no asset came out of the load.
        ResourceLoader::ReleaseAsset(id);
        Log::LogError(kTag, "SkeletonDataAsset Loader Error : " + pack + " " + name);
        return nullptr;
    }
    auto avatar = Create(asset, position, scale);
    if (!avatar) {
        ResourceLoader::ReleaseAsset(id);
        return nullptr;
    }
    // From here the avatar owns the load, and OnDestroy releases the id.
    avatar->loadHandler = id;
    avatar->assetPack = pack;
    avatar->assetName = name;
    return avatar;
}

std::shared_ptr<SkeletalAvatarBehaviour> SkeletalAvatarBehaviour::Load(const std::string& location, Vector3 position,
                                                                       Vector3 scale) {
    auto handle = ResourceLoader::LoadAssetSync(location);
    // A missing handle and an invalid one both end as a null asset, so one failure path covers
    // them.
    auto asset = handle && handle->IsValid() ? handle->GetAssetObject<skeletal::SkeletonDataAsset>() : nullptr;
    if (!asset) {
        if (handle) handle->Release();
        Log::LogError(kTag, "SkeletonDataAsset Loader Error : " + location);
        return nullptr;
    }
    auto avatar = Create(asset, position, scale);
    if (!avatar) {
        handle->Release();
        return nullptr;
    }
    avatar->assetHandle = handle;
    avatar->assetLocation = location;
    return avatar;
}

// The location is captured by value because the load may finish after the caller's string is gone.
// A failed load is only logged, so a caller waiting for the callback gets no answer.
void SkeletalAvatarBehaviour::LoadAsync(const std::string& location, Vector3 position, Vector3 scale,
                                        LoadCallback callback) {
    ResourceLoader::LoadAssetAsync<skeletal::SkeletonDataAsset>(
        location, [location, position, scale, callback = std::move(callback)](
                      std::shared_ptr<skeletal::SkeletonDataAsset> asset, ResourceLoader::AssetHandlePtr handle) {
            auto avatar = asset ? Create(asset, position, scale) : nullptr;
            if (!avatar) {
                if (handle) handle->Release();
                Log::LogError(kTag, "SkeletonDataAsset Loader Error : " + location);
                return;
            }
            // Initialised before the callback runs, since Play returns early on an animation that
            // is not valid.
            if (auto animation = avatar->SkeletalAnimation(); animation && !animation->valid()) animation->Initialize();
            // Stored before the callback, so that an avatar destroyed inside it still releases its
            // handle.
            avatar->assetHandle = handle;
            avatar->assetLocation = location;
            if (callback) callback(avatar);
        });
}

void SkeletalAvatarBehaviour::Play(const std::string& name, bool loop, CompleteCallback onComplete) {
    _animationName = name;
    _loop = loop;
    auto animation = SkeletalAnimation();
    if (!animation || !animation->valid()) return;
    auto* state = animation->state();
    const skeletal::Animation* clip = name.empty() ? nullptr : animation->skeleton()->data().FindAnimation(name);
    if (!clip) {
        state->ClearTrack(0);
        return;
    }
    auto entry = state->GetCurrent(0);
    // Asking again for a clip that is looping keeps its entry and its time, so repeated calls do
    // not make it jump back to the start.
    if (!entry || &entry->animation() != clip || (entry->IsComplete() && !entry->loop()))
        entry = state->SetAnimation(0, *clip, loop);
    else
        entry->setLoop(loop);
    entry->setTimeScale(1.0f);
    // The old listener goes before a new one is added: when the same entry plays on, both would
    // otherwise fire at its end. The entry is held weakly because the runtime owns it; id 0 means
    // no listener.
    if (auto held = _callbackEntry.lock(); held && _currentCompleteCallback != 0) held->RemoveEnd(_currentCompleteCallback);
    _currentCompleteCallback = 0;
    _callbackEntry.reset();
    // A looping play drops its onComplete unused.
    if (onComplete && !loop) {
        _currentCompleteCallback = entry->AddEnd([onComplete = std::move(onComplete)](skeletal::TrackEntry&) { onComplete(); });
        _callbackEntry = entry;
    }
}

void SkeletalAvatarBehaviour::AddBoneEffect(const std::string& bone, const std::string& location) {
    // Weak, so that a pending effect load does not keep the avatar alive.
    std::weak_ptr<SkeletalAvatarBehaviour> weak = sharedAs<SkeletalAvatarBehaviour>();
    TemplateLoader::LoadAndInstantiateTemplateAsync(location, [weak, bone](std::shared_ptr<engine::Node> effect) {
        auto self = weak.lock();
        if (!effect) return;
        if (!self || !self->IsAlive() || !self->node()) {
            engine::Object::Destroy(effect);  // the avatar went while the effect loaded
            return;
        }
        auto avatarNode = self->nodeShared();
        effect->SetParent(avatarNode, true);
        // The layer is set node by node through the effect, so that cameras which pick by layer
        // treat it like the avatar.
        SetLayerRecursively(effect, avatarNode->layer());
        if (Registration()) Registration()(effect);
        auto follower = effect->AddComponent<skeletal::BoneFollower>();
        follower->skeletonAnimation = self->_skeletalAnimation;
        follower->boneName = bone;
        follower->Follow();
        if (auto animation = self->SkeletalAnimation()) {
            if (auto avatarRenderer = animation->renderer()) {
                // Shifts the effect's orders by the avatar's and keeps their spacing: with an
                // avatar at 10, effect renderers at 0 and 2 become 10 and 12.
                for (auto& r : effect->GetComponentsInChildren<render::Renderer>(true))
                    r->sortingOrder += avatarRenderer->sortingOrder;
            }
        }
        // The effect's renderers joined the tree after the graph's wrapper was made, so the
        // wrapper has to collect them again.
        if (auto graph = self->ownerGraph.lock())
            if (auto wrapper = std::dynamic_pointer_cast<UiNodeWrapper>(graph->gowrapper)) wrapper->CacheRenderers();
    });
}

// Sets the time scale of the whole state, while Play resets only that of the entry, so a speed set
// here lasts through later plays.
void SkeletalAvatarBehaviour::SetAnimationSpeed(float speed) {
    auto animation = SkeletalAnimation();
    if (animation && animation->valid()) animation->state()->setTimeScale(speed);
}

// Also -1 when the animation is gone or not valid yet, so a caller must test for a negative value
// before using it as a time.
float SkeletalAvatarBehaviour::GetAnimationDuration(const std::string& name) const {
    auto animation = SkeletalAnimation();
    if (name.empty() || !animation || !animation->valid()) return -1.0f;
    const skeletal::Animation* clip = animation->skeleton()->data().FindAnimation(name);
    return clip ? clip->duration() : -1.0f;
}

void SkeletalAvatarBehaviour::SetLayerRecursively(const std::shared_ptr<engine::Node>& node, int layer) {
    if (!node) return;
    node->setLayer(layer);
    for (const auto& child : node->children()) SetLayerRecursively(child, layer);
}

void SkeletalAvatarBehaviour::OnDestroy() {
    auto animation = SkeletalAnimation();
    if (animation && animation->IsAlive()) {
        // Taken off before the node is destroyed, so that tearing down does not report a completed
        // animation.
        if (auto held = _callbackEntry.lock(); held && _currentCompleteCallback != 0) held->RemoveEnd(_currentCompleteCallback);
        if (auto node = animation->nodeShared(); node && node->IsAlive()) engine::Object::Destroy(node);
    }
    _currentCompleteCallback = 0;
    _callbackEntry.reset();
    // The asset is released after the node that uses it was told to go. Resetting the id and the
    // handle keeps a second run from releasing them twice.
    if (loadHandler > 0) ResourceLoader::ReleaseAsset(loadHandler);
    loadHandler = -1;
    if (assetHandle && assetHandle->IsValid()) assetHandle->Release();
    assetHandle.reset();
}

}  // namespace stalwyn
