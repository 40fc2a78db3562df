#pragma once
// Shows a character's animated skeleton mirrored left to right across the plane x = 0 of the
// root bone's parent: each left bone takes the reflected pose of its right counterpart (paired
// by name), centre bones are reflected in place and the root is reflected. Each frame first puts
// the bones back to the reference pose recorded at the rebuild; late in the frame, after the
// animation, the pose is mirrored.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "character/mirror/MirrorBoneNames.h"
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"

namespace stalwyn::character {

class MirrorBonesRuntime : public engine::Component {
public:
    enum class EAxis { _X = 0, _Y = 1, _Z = 2 };
    struct BoneRefTransform {
        std::weak_ptr<engine::Node> transform;
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
    };

    MirrorBonesRuntime() : Component("MirrorBonesRuntime") {}

    std::shared_ptr<engine::Node> _SkinInRefPose;
    std::shared_ptr<engine::Node> _RootBone;

    void RebuildMirror();
    void MirrorPose();
    /// The counterpart of `bone`; null when it is missing or has none.
    std::shared_ptr<engine::Node> GetMirrorBone(const std::shared_ptr<engine::Node>& bone) const;
    size_t pairCount() const { return pairs_.size(); }
    const std::unordered_map<std::string, BoneRefTransform>& boneRefTransforms() const { return _boneRefTransforms; }

    static Vector3 MirrorVector(Vector3 vec, int axis);
    static Quaternion MirrorQuaternion(Quaternion quat, int axis);

    // The animation window's preview interface: nothing to do.
    void UpdatePreviewGraph(void*) {}
    void StartPreview() {}
    void StopPreview() {}

protected:
    void Start() override { RebuildMirror(); }
    void Update() override;
    void LateUpdate() override { MirrorPose(); }

private:
    struct Bone {
        std::weak_ptr<engine::Node> node;
        engine::Node* raw = nullptr;
        int parent = -1;        // index of the parent bone, -1 for the root
        Quaternion ref{1, 0, 0, 0};  // reference rotation in root space
        int counterpart = -1;
    };
    /// The local pose `origin` takes from `mirror` (both bone indices with parents in the set).
    void MirrorTransform(int origin, int mirror, Vector3& outPosition, Quaternion& outRotation) const;

    std::vector<Bone> bones_;
    std::vector<std::pair<int, int>> pairs_;  // (origin, counterpart) in bone order
    std::unordered_map<std::string, BoneRefTransform> _boneRefTransforms;
    std::vector<const MirrorBoneMatcher*> _matchers;
    std::vector<uint8_t> handled_;  // per bone, reused by every MirrorPose
};

/// Registers the component for content, its two template settings as fields.
void RegisterMirrorBonesRuntimeType();

}  // namespace stalwyn::character
