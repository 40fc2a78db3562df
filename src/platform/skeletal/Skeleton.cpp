/*
 * Turns the local poses of a skeleton's bones into world positions and matrices. Construction
 * links each bone to its data and applies the set-up pose; later changes to local values show in
 * the world pose only after UpdateWorldTransform runs again.
 */
#include "platform/skeletal/Skeleton.h"

#include <cmath>

namespace stalwyn::skeletal {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// (a, c) is where the bone's x axis points in the world, so a = 0 and c = 1 give 90 degrees.
float Bone::WorldRotation() const { return std::atan2(c, a) / kDegToRad; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    // These pointers reach into the shared data, which data_ keeps alive.
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    SetBonesToSetupPose();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children, so one pass in order suffices.
    for (Bone& bone : bones_) {
        const float r = bone.rotation * kDegToRad;
        const float la = std::cos(r) * bone.scaleX, lb = -std::sin(r) * bone.scaleY;
        const float lc = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        if (bone.data->parent < 0) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone& p = bones_[static_cast<size_t>(bone.data->parent)];
        // For a parent at (10, 0) turned by 90 degrees, a child at local (5, 0) lands at world
        // (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
    }
}

}  // namespace stalwyn::skeletal
