/*
 * Steers a head aim rig by fading its weight and sliding an aim point toward a target. SetTarget
 * starts the motion and stores the target's position once, so a moving target is followed only by
 * calling it again; Update then advances the weight and the point while the state is Start. Cap
 * lowers the weight limit as a chosen node turns away from its recorded yaw, and ClampToCap
 * enforces it. BuildRigLayout creates the nodes and constraint all this works on.
 */
#include "character/rig/HeadRigController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

using constraints::MultiAimConstraint;

void HeadRigController::Awake() {
    auto constraintOf = [](const std::shared_ptr<engine::Node>& n) {
        return engine::IsAlive(n) ? n->GetComponent<MultiAimConstraint>() : nullptr;
    };
    headMultiAimConstraint = constraintOf(headSceneNode);
    leftEyeMultiAimConstraint = constraintOf(leftEyeSceneNode);
    rightEyeMultiAimConstraint = constraintOf(rightEyeSceneNode);
    // The rig has no influence until a target is set.
    SetRigWeight(0.0f);
}

void HeadRigController::SetRigWeight(float w) {
    if (rig) rig->weight = w;
}

void HeadRigController::ClampToCap() {
    if (!rig) return;
    // Zero frame time multiplied by the infinite speed used for a zero total time gives NaN, which
    // would fail every comparison; it is treated as having reached the cap.
    if (std::isnan(rig->weight) || rig->weight >= _rigWeightMax) rig->weight = _rigWeightMax;
}

void HeadRigController::SetTarget(const std::shared_ptr<engine::Node>& target, bool doNow) {
    if (!engine::IsAlive(target)) return;
    animationTimer = 0.0f;
    // From rest, the weight rises from 0 and the point starts on the target itself, so only the
    // weight changes. With a target already active, the weight is kept and the point slides from
    // where it is now to the new position.
    if (animationState == AnimationState::None) {
        SetRigWeight(0.0f);
        // A total time of 0 or less reaches the end at once.
        weightAnimationSpeed = animationTotalTime > 0.0f ? 1.0f / animationTotalTime : INFINITY;
        startPos = target->position();
    } else if (engine::IsAlive(aimTargetTransform)) {
        startPos = aimTargetTransform->position();
    }
    targetPos = target->position();
    animationState = AnimationState::Start;
    if (doNow) {
        SetRigWeight(weightAnimationSpeed);
        if (engine::IsAlive(aimTargetTransform)) aimTargetTransform->setPosition(targetPos);
    }
    ClampToCap();
}

// The weight drops to 0 at once without a fade, and the next SetTarget starts from rest again.
void HeadRigController::RemoveTarget() {
    if (animationState != AnimationState::Start) return;
    animationState = AnimationState::None;
    animationTimer = 0.0f;
    SetRigWeight(0.0f);
}

void HeadRigController::SetRoleRotLimit(const std::shared_ptr<engine::Node>& target, float min, float max) {
    _targetRotLimit = target;
    // The yaw at this moment becomes the zero that Cap measures from, so call this while the node
    // faces its neutral direction.
    _targetRotLimitDef = engine::IsAlive(target) ? target->localEulerAngles().y : 0.0f;
    _targetRotLimitMin = min;
    _targetRotLimitMax = max;
}

float HeadRigController::Cap() {
    if (!engine::IsAlive(_targetRotLimit)) return _rigWeightMax;  // keeps its last value
    float deviation = _targetRotLimit->localEulerAngles().y - _targetRotLimitDef;
    // Brings the difference into -180 to 180 so that crossing 0 is not read as a full turn: from
    // 350 to 20 gives -330, which becomes 30.
    deviation = std::fmod(deviation, 360.0f);
    if (deviation > 180.0f) deviation -= 360.0f;
    if (deviation < -180.0f) deviation += 360.0f;
    const float inner = _targetRotLimitMin;
    if (std::abs(deviation) <= inner) return 1.0f;
    // The weight limit falls from 1 at the inner limit to 0 at the outer one, and the offset
    // widens the positive side while narrowing the negative. With limits 30 and 60 and offset 10,
    // +50 gives 20/40 and a cap of 0.5, while -50 gives 20/20 and a cap of 0. The 0.001 floor
    // prevents division by zero.
    const float e = deviation > 0.0f
                        ? (deviation - inner) / std::max(_targetRotLimitMax + rotationLimitOffset - inner, 0.001f)
                        : (std::abs(deviation) - inner) / std::max(_targetRotLimitMax - rotationLimitOffset - inner, 0.001f);
    const float cap = e < 0.0f ? 1.0f : 1.0f - std::min(e, 1.0f);
    // An angle that is not a number ends up here and turns the aim off.
    return std::isfinite(cap) ? std::clamp(cap, 0.0f, 1.0f) : 0.0f;
}

void HeadRigController::Update() {
    if (animationState != AnimationState::Start) return;
    // The engine's frame time is already scaled; the rig scales it once more, so at half speed
    // the fade and the move take four times as long.
    const float step = engine::Time::deltaTime() * engine::Time::timeScale();
    // The cap is refreshed before the weight is raised, so a turn of the limiting node pulls the
    // weight down in the same frame.
    _rigWeightMax = Cap();
    if (rig) {
        rig->weight += step * weightAnimationSpeed;
        ClampToCap();
    }
    animationTimer += step;
    animationTimerate = animationTotalTime > 0.0f ? std::min(animationTimer / animationTotalTime, 1.0f) : 1.0f;
    if (!std::isfinite(animationTimerate)) animationTimerate = 1.0f;
    if (engine::IsAlive(aimTargetTransform))
        aimTargetTransform->setPosition(startPos + (targetPos - startPos) * std::max(animationTimerate, 0.0f));
}

void HeadRigController::BuildRigLayout() {
    engine::Node* owner = node();
    if (!owner) return;
    auto builder = owner->GetComponent<constraints::RigBuilder>();
    if (!builder) builder = owner->AddComponent<constraints::RigBuilder>();
    // The old layer goes before its rig node is destroyed, and the node is destroyed immediately
    // so that two nodes of the same name never coexist. Calling this again therefore replaces the
    // layout.
    builder->layers.clear();
    if (auto old = owner->Find(kRigNode)) engine::Object::DestroyImmediate(old);
    auto rigNode = engine::Node::Create(kRigNode, owner->shared());
    auto head = engine::Node::Create(kHeadAim, rigNode);
    auto left = engine::Node::Create(kLeftEyeAim, rigNode);
    auto right = engine::Node::Create(kRightEyeAim, rigNode);
    auto aim = engine::Node::Create(kAimTarget, rigNode);
    rig = rigNode->AddComponent<constraints::Rig>();
    builder->layers.push_back({rig, true});
    // Only the head gets a constraint here; the two eye nodes are created without one.
    auto constraint = head->AddComponent<MultiAimConstraint>();
    constraint->aimAxis = MultiAimConstraint::Axis::Y;
    constraint->upAxis = MultiAimConstraint::Axis::X_NEG;
    constraint->worldUpType = MultiAimConstraint::WorldUpType::None;
    constraint->sourceObjects = {{aim, 1.0f}};
    aimTargetTransform = aim;
    headSceneNode = head;
    leftEyeSceneNode = left;
    rightEyeSceneNode = right;
    // A total time of 0 makes the next SetTarget use an infinite speed, so weight and aim point
    // arrive on the first update.
    animationTotalTime = 0.0f;
    _rigWeightMax = 1.0f;
}

// The aim constraints are not registered as fields because Awake looks them up from the scene
// nodes that are.
void RegisterHeadRigControllerType() {
    reflect::Class<HeadRigController>("HeadRigController")
        .Base<engine::Component>()
        .Field("rig", &HeadRigController::rig)
        .Field("aimTargetTransform", &HeadRigController::aimTargetTransform)
        .Field("animationTotalTime", &HeadRigController::animationTotalTime)
        .Field("headSceneNode", &HeadRigController::headSceneNode)
        .Field("leftEyeSceneNode", &HeadRigController::leftEyeSceneNode)
        .Field("rightEyeSceneNode", &HeadRigController::rightEyeSceneNode)
        .Field("rotationLimitOffset", &HeadRigController::rotationLimitOffset);
}

}  // namespace stalwyn::character
