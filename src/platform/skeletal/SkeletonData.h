#pragma once
// SkeletonData: the immutable description of a 2D skeleton, shared by every avatar made from it.
// Bones form a tree listed parents first (their set-up pose: position, rotation, scale); each
// animation has a name, a duration in seconds and per-bone key frames (translation and rotation,
// linear between keys). Read from JSON by Parse, which checks every value before building.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::skeletal {

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, always lower than this bone's own index
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct TranslateKey {
    float time = 0, x = 0, y = 0;
};
struct RotateKey {
    float time = 0, angle = 0;
};

/// Key frames of one bone in one animation; keys are sorted by time.
struct BoneTimeline {
    int bone = -1;
    std::vector<TranslateKey> translate;
    std::vector<RotateKey> rotate;
};

class Skeleton;

class Animation {
public:
    Animation(std::string name, float duration, std::vector<BoneTimeline> timelines = {})
        : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)) {}

    const std::string& name() const { return name_; }
    /// Seconds; never negative.
    float duration() const { return duration_; }
    const std::vector<BoneTimeline>& timelines() const { return timelines_; }

    /// Poses the bones that have key frames at `time` seconds into the animation (clamped).
    void Apply(Skeleton& skeleton, float time) const;

private:
    std::string name_;
    float duration_;
    std::vector<BoneTimeline> timelines_;
};

class SkeletonData {
public:
    /// Limits of what Parse accepts, so a damaged file cannot make the runtime allocate at will.
    static constexpr size_t kMaxBones = 1024;
    static constexpr size_t kMaxAnimations = 1024;
    static constexpr size_t kMaxKeys = 100000;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<Animation> animations;

    /// The bone's index, or -1.
    int FindBone(std::string_view boneName) const;
    /// The animation of that name, or nullptr.
    const Animation* FindAnimation(std::string_view animationName) const;

    /// Reads the JSON form (docs/CONTENT.md, "Skeleton data"). Throws std::runtime_error naming
    /// `file` and what is wrong.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::string& file);
};

}  // namespace stalwyn::skeletal
