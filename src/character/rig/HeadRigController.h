#pragma once
// Turns a character's head and eyes towards a point: moves the rig's aim target from where it is
// to the requested point over `animationTotalTime` while fading the rig's weight in, caps the
// weight when the character's body has turned too far from where it faced, and drops the weight
// at once when the target is removed.
#include <memory>
#include <utility>

#include "platform/constraints/Rig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn::character {

class HeadRigController : public engine::Component {
public:
    enum class AnimationState { None = 0, Start = 1 };
    static constexpr const char* kRigNode = "HeadRig";
    static constexpr const char* kHeadAim = "Head Aim";
    static constexpr const char* kLeftEyeAim = "Left Eye Aim";
    static constexpr const char* kRightEyeAim = "Right Eye Aim";
    static constexpr const char* kAimTarget = "Aim Target";

    HeadRigController() : Component("HeadRigController") {}

    std::shared_ptr<constraints::Rig> rig;
    std::shared_ptr<engine::Node> aimTargetTransform;
    float animationTotalTime = 0.33f;
    std::shared_ptr<engine::Node> headSceneNode, leftEyeSceneNode, rightEyeSceneNode;
    std::shared_ptr<constraints::MultiAimConstraint> headMultiAimConstraint, leftEyeMultiAimConstraint,
        rightEyeMultiAimConstraint;
    float rotationLimitOffset = 0.0f;
    Vector3 startPos{0.0f}, targetPos{0.0f};
    float weightAnimationSpeed = 0.0f;
    float animationTimer = 0.0f;
    float animationTimerate = 0.0f;
    AnimationState animationState = AnimationState::None;

    void SetTarget(const std::shared_ptr<engine::Node>& target, bool doNow);
    void RemoveTarget();
    void SetRoleRotLimit(const std::shared_ptr<engine::Node>& target, float min, float max);

    float HeadWeight() const { return WeightOf(headMultiAimConstraint); }
    void setHeadWeight(float w) { SetWeightOf(headMultiAimConstraint, w); }
    float LeftEyeWeight() const { return WeightOf(leftEyeMultiAimConstraint); }
    void setLeftEyeWeight(float w) { SetWeightOf(leftEyeMultiAimConstraint, w); }
    float RightEyeWeight() const { return WeightOf(rightEyeMultiAimConstraint); }
    void setRightEyeWeight(float w) { SetWeightOf(rightEyeMultiAimConstraint, w); }
    std::pair<float, float> HeadRotMinMax() const { return LimitsOf(headMultiAimConstraint); }
    void setHeadRotMinMax(std::pair<float, float> v) { SetLimitsOf(headMultiAimConstraint, v); }
    std::pair<float, float> LeyeRotMinMax() const { return LimitsOf(leftEyeMultiAimConstraint); }
    void setLeyeRotMinMax(std::pair<float, float> v) { SetLimitsOf(leftEyeMultiAimConstraint, v); }
    std::pair<float, float> ReyeRotMinMax() const { return LimitsOf(rightEyeMultiAimConstraint); }
    void setReyeRotMinMax(std::pair<float, float> v) { SetLimitsOf(rightEyeMultiAimConstraint, v); }

    float rigWeight() const { return rig ? rig->weight : 0.0f; }
    float rigWeightMax() const { return _rigWeightMax; }

    /// The editor's layout of the rig under the component's node (adding or resetting the
    /// component in the editor): builder, "HeadRig" with its rig, the three aim nodes and the
    /// aim target, the head's constraint aiming at the target.
    void BuildRigLayout();

protected:
    void Awake() override;
    void Update() override;

private:
    static float WeightOf(const std::shared_ptr<constraints::MultiAimConstraint>& c) { return c ? c->weight : -1.0f; }
    static void SetWeightOf(const std::shared_ptr<constraints::MultiAimConstraint>& c, float w) {
        if (c) c->weight = w;
    }
    static std::pair<float, float> LimitsOf(const std::shared_ptr<constraints::MultiAimConstraint>& c) {
        return c ? std::pair{c->minLimit, c->maxLimit} : std::pair{0.0f, 0.0f};
    }
    static void SetLimitsOf(const std::shared_ptr<constraints::MultiAimConstraint>& c, std::pair<float, float> v) {
        if (c) {
            c->minLimit = v.first;
            c->maxLimit = v.second;
        }
    }
    void SetRigWeight(float w);
    void ClampToCap();
    float Cap();

    std::shared_ptr<engine::Node> _targetRotLimit;
    float _targetRotLimitDef = 0.0f;
    float _targetRotLimitMin = 0.0f, _targetRotLimitMax = 0.0f;
    float _rigWeightMax = 1.0f;
};

/// Registers the controller for content, its rig nodes and timing as fields.
void RegisterHeadRigControllerType();

}  // namespace stalwyn::character
