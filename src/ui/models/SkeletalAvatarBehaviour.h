#pragma once
// SkeletalAvatarBehaviour: a 2D skeletal avatar shown in UI. Its static loads read the skeleton
// data asset (by pack and name, or by location, or asynchronously by location), let the skeletal
// runtime create the avatar node in its set-up pose and put this component on it, holding the
// asset's handle until the node goes. It plays animations on track 0, attaches effects to bones
// and reports animation durations. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/skeletal/AnimationState.h"

namespace stalwyn::pkg {
class AssetHandle;
}
namespace stalwyn::skeletal {
class SkeletonAnimation;
}
namespace stalwyn::ui {
class GGraph;
}

namespace stalwyn {

class SkeletalAvatarBehaviour : public engine::Component {
public:
    static constexpr const char* kTag = "SkeletalAvatarBehaviour";
    using CompleteCallback = std::function<void()>;
    using LoadCallback = std::function<void(std::shared_ptr<SkeletalAvatarBehaviour>)>;

    SkeletalAvatarBehaviour() : Component("SkeletalAvatarBehaviour") {}

    /// By pack and name (the legacy id stays in loadHandler); null, logged, when missing.
    static std::shared_ptr<SkeletalAvatarBehaviour> Load(const std::string& pack, const std::string& name,
                                                         Vector3 position, Vector3 scale);
    /// By location (the handle stays in assetHandle); null, logged, when missing.
    static std::shared_ptr<SkeletalAvatarBehaviour> Load(const std::string& location, Vector3 position,
                                                         Vector3 scale);
    /// By location, calling back only when the load succeeded.
    static void LoadAsync(const std::string& location, Vector3 position, Vector3 scale, LoadCallback callback);

    std::shared_ptr<skeletal::SkeletonAnimation> SkeletalAnimation() const { return _skeletalAnimation.lock(); }

    /// Plays `name` on track 0: restarts only when nothing, another animation, or a finished
    /// one-shot plays there; otherwise only the loop flag changes. A one-shot play calls
    /// onComplete when it ends; an unknown or empty name clears the track.
    void Play(const std::string& name, bool loop, CompleteCallback onComplete);
    /// Instances the effect template and keeps it on the named bone.
    void AddBoneEffect(const std::string& bone, const std::string& location);
    void SetAnimationSpeed(float speed);
    /// Seconds; -1 for an empty name or one the skeleton lacks.
    float GetAnimationDuration(const std::string& name) const;
    /// The node and every descendant, depth first; null does nothing.
    static void SetLayerRecursively(const std::shared_ptr<engine::Node>& node, int layer);
    /// Hooked to the UI wrapper's update; nothing to do.
    void OnUpdateContent() {}

    /// Where bone effects are registered to keep their particles in step across disabling and
    /// enabling (the character layer's particle-state preserver); none by default.
    using EffectRegistration = std::function<void(const std::shared_ptr<engine::Node>&)>;
    static void SetEffectRegistration(EffectRegistration registration);

    int64_t loadHandler = -1;
    std::string assetPack, assetName, assetLocation;
    std::shared_ptr<pkg::AssetHandle> assetHandle;
    std::weak_ptr<ui::GGraph> ownerGraph;
    std::string _animationName;
    bool _loop = false;

protected:
    void OnDestroy() override;

private:
    static std::shared_ptr<SkeletalAvatarBehaviour> Create(const std::shared_ptr<engine::Object>& asset,
                                                           Vector3 position, Vector3 scale);
    std::weak_ptr<skeletal::SkeletonAnimation> _skeletalAnimation;
    std::weak_ptr<skeletal::TrackEntry> _callbackEntry;
    skeletal::TrackEntry::ListenerId _currentCompleteCallback = 0;
};

}  // namespace stalwyn
