/*
 * Copies a bone's world pose onto the follower's node, through the avatar node's transform, and
 * changes nothing when a needed piece is missing.
 */
#include "platform/skeletal/BoneFollower.h"

#include "platform/engine/Node.h"
#include "platform/skeletal/SkeletonAnimation.h"

namespace stalwyn::skeletal {

bool BoneFollower::Follow() {
    auto avatar = skeletonAnimation.lock();
    if (!avatar || !avatar->IsAlive() || !avatar->valid() || !avatar->node() || !node()) return false;
    const Bone* bone = avatar->skeleton()->FindBone(boneName);
    if (!bone) return false;
    engine::Node& self = *node();
    const engine::Node& owner = *avatar->node();
    self.setPosition(owner.TransformPoint(Vector3(bone->worldX, bone->worldY, 0.0f)));
    if (followRotation) {
        const Vector3 euler = owner.eulerAngles();
        // Rotation adds about z only: an owner at 30 degrees and a bone at 45 give 75.
        self.setEulerAngles(Vector3(euler.x, euler.y, euler.z + bone->WorldRotation()));
    }
    return true;
}

}  // namespace stalwyn::skeletal
