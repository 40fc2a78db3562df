/*
 * Builds an avatar's skeleton and animation state from its asset and steps them together each
 * frame. Both objects are created and dropped as a pair, and the skeleton's presence is what marks
 * the component valid.
 */
#include "platform/skeletal/SkeletonAnimation.h"

#include <mutex>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::skeletal {

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::NewSkeletonAnimationNode(
    const std::shared_ptr<SkeletonDataAsset>& asset) {
    if (!asset) return nullptr;
    auto node = engine::Node::Create(asset->name());
    node->AddComponent<render::MeshRenderer>();
    auto animation = node->AddComponent<SkeletonAnimation>();
    // The asset must be set before Initialize, which reads it.
    animation->skeletonDataAsset = asset;
    animation->Initialize(true);
    return animation;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    // The old pair goes first, so a missing asset or missing data leaves the component invalid
    // rather than showing the former avatar.
    skeleton_.reset();
    state_.reset();
    if (!skeletonDataAsset || !skeletonDataAsset->GetSkeletonData()) return;
    skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset->GetSkeletonData());
    state_ = std::make_unique<AnimationState>(skeletonDataAsset->GetSkeletonData());
}

std::shared_ptr<render::MeshRenderer> SkeletonAnimation::renderer() const {
    return node() ? node()->GetComponent<render::MeshRenderer>() : nullptr;
}

void SkeletonAnimation::Advance(float seconds) {
    if (!valid()) return;
    state_->Update(seconds);
    if (!skeleton_) return;  // a listener re-initialised or destroyed the avatar
    state_->Apply(*skeleton_);
    // Apply writes local values only; without this call, bone followers running in the late phase
    // would read the previous step's world pose.
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Update() { Advance(engine::Time::deltaTime() * timeScale); }

void RegisterSkeletonAnimationType() {
    static std::once_flag once;
    // Repeated calls, also from several threads, register the type a single time.
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<SkeletonAnimation>("SkeletonAnimation")
            .Base<engine::Component>()
            .Field("timeScale", &SkeletonAnimation::timeScale);
    });
}

}  // namespace stalwyn::skeletal
