#pragma once
// Skeleton: the live pose of one avatar. Each bone has a local pose (relative to its parent) and
// a world pose in the avatar node's space, computed by UpdateWorldTransform.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeletal/SkeletonData.h"

namespace stalwyn::skeletal {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    // World pose: position and the 2x2 matrix (a b / c d) of rotation and scale.
    float worldX = 0, worldY = 0, a = 1, b = 0, c = 0, d = 1;
    /// World rotation in degrees.
    float WorldRotation() const;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    /// The bone of that name, or nullptr.
    Bone* FindBone(std::string_view name);

    /// Puts every bone back to the set-up pose of the data (world poses follow).
    void SetBonesToSetupPose();
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
};

}  // namespace stalwyn::skeletal
