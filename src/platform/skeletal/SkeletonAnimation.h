#pragma once
// SkeletonAnimation: the component that makes a node a 2D skeletal avatar. It holds the skeleton
// and its animation state, and advances them each frame by the engine's scaled frame time times
// its own timeScale (at the Update phase), then poses the skeleton. The node also carries a
// MeshRenderer: the avatar's drawing, whose sorting order places it among the UI's renderers.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/Skeleton.h"
#include "platform/skeletal/SkeletonDataAsset.h"

namespace stalwyn::render {
class MeshRenderer;
}

namespace stalwyn::skeletal {

class SkeletonAnimation : public engine::Component {
public:
    SkeletonAnimation() : Component("SkeletonAnimation") {}

    /// A new node (at the scene root, named after the asset) with a MeshRenderer and an
    /// initialised SkeletonAnimation for `asset`. Null asset: nullptr.
    static std::shared_ptr<SkeletonAnimation> NewSkeletonAnimationNode(
        const std::shared_ptr<SkeletonDataAsset>& asset);

    std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
    float timeScale = 1.0f;

    /// Builds the skeleton (set-up pose) and an empty animation state from skeletonDataAsset;
    /// with overwrite false an already valid component keeps what it has.
    void Initialize(bool overwrite = false);
    /// Initialised and holding a skeleton.
    bool valid() const { return skeleton_ != nullptr; }

    /// Null until initialised.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    /// The avatar's renderer on the same node, or nullptr.
    std::shared_ptr<render::MeshRenderer> renderer() const;

    /// One step of `seconds` (already scaled by the caller): state, pose, world transforms.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

/// Registers SkeletonAnimation for content (`timeScale`), so node trees can place avatars and
/// other components can refer to them; once per process.
void RegisterSkeletonAnimationType();

}  // namespace stalwyn::skeletal
