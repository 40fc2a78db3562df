#pragma once
// BoneFollower: keeps its node on a bone of an avatar. Each late frame the node's world position
// becomes the bone's position carried through the avatar node's transform, and (with
// followRotation) its rotation about z the bone's world rotation. Does nothing while the avatar
// is gone or has no such bone.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::skeletal {

class SkeletonAnimation;

class BoneFollower : public engine::Component {
public:
    BoneFollower() : Component("BoneFollower") {}

    std::weak_ptr<SkeletonAnimation> skeletonAnimation;
    std::string boneName;
    bool followRotation = true;

    /// Places the node now; false when the avatar or the bone is missing.
    bool Follow();

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace stalwyn::skeletal
