/*
 * Sends a unit's camera moves to the one battle camera, which each call fetches afresh through
 * Battle(), so nothing here holds on to it. Moves by point kind look in _cameraPointDic first: a
 * live node found there goes to the node overload, and a missing or dead one leaves the kind for
 * the battle camera to resolve. The map and skillPoint_ hold weak references, so a unit's points
 * can go away without being unregistered.
 */
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"

#include <stdexcept>

#include "lua/libs/transform/TransformStaticFunctions.h"

namespace stalwyn {

namespace {

// Throws instead of returning null, so callers can chain straight onto the result; the operation
// name only serves the message.
std::shared_ptr<BattleCameraBehaviour> Battle(const char* operation) {
    auto ins = BattleCameraBehaviour::Ins();
    if (!ins) throw std::runtime_error(std::string("UnitCameraBehaviour.") + operation + ": there is no battle camera");
    return ins;
}

}  // namespace

// The pose is local to Root/Point001. Repeat calls find the child by name and re-pose it instead
// of stacking up duplicates; a unit without that root is left untouched.
void UnitCameraBehaviour::InitSkillPoint(float x, float y, float z, float rx, float ry, float rz) {
    auto pointRoot = TransformStaticFunctions::FindUnitChild(nodeShared(), "Root/Point001");
    if (!pointRoot) return;
    auto point = pointRoot->Find("skillCameraPoint");
    const bool created = !point;
    if (created) point = engine::Node::Create("skillCameraPoint", pointRoot);
    point->setLocalPosition(Vector3(x, y, z));
    point->setLocalEulerAngles(Vector3(rx, ry, rz));
    skillPoint_ = point;
    if (created) _cameraPointDic[CameraPointEnum::Skill] = point;
}

void UnitCameraBehaviour::CutToTarget(CameraPointEnum pointKind, bool follow) {
    auto battle = Battle("CutToTarget");
    auto it = _cameraPointDic.find(pointKind);
    auto point = it == _cameraPointDic.end() ? nullptr : it->second.lock();
    if (point && point->IsAlive()) {
        battle->CutToTarget(point, follow, false);
        // The node overload is not told which kind the node stands for, so the anchor is recorded
        // here after the move.
        battle->CurrentAnchor = pointKind;
    } else {
        battle->CutToTarget(pointKind, follow, false);
    }
}

void UnitCameraBehaviour::LinearToTarget(CameraPointEnum pointKind, float time, bool follow) {
    auto battle = Battle("LinearToTarget");
    auto it = _cameraPointDic.find(pointKind);
    // lock() covers a freed node, and IsAlive() one that is still referenced but no longer alive.
    auto point = it == _cameraPointDic.end() ? nullptr : it->second.lock();
    if (point && point->IsAlive()) {
        battle->LinearToTarget(point, time, follow);
        battle->CurrentAnchor = pointKind;
    } else {
        battle->LinearToTarget(pointKind, time, follow);
    }
}

void UnitCameraBehaviour::CutToTarget(const NodePtr& transform, bool follow) {
    auto battle = Battle("CutToTarget");
    battle->CutToTarget(transform, follow, false);
    // A bare node matches no point kind, so the anchor must not keep the kind of an earlier move.
    battle->CurrentAnchor = CameraPointEnum::UnKnown;
}

void UnitCameraBehaviour::LinearToTarget(const NodePtr& transform, float time, bool follow) {
    auto battle = Battle("LinearToTarget");
    battle->LinearToTarget(transform, time, follow);
    battle->CurrentAnchor = CameraPointEnum::UnKnown;
}

void UnitCameraBehaviour::SetTargetGroup(const std::vector<NodePtr>& transforms) {
    Battle("SetTargetGroup")->SetTargetGroup(transforms);
}

void UnitCameraBehaviour::SetFixedRelativeTarget(const NodePtr& transform) {
    Battle("SetFixedRelativeTarget")->SetFixedRelativeTarget(transform);
}

void UnitCameraBehaviour::SetUnobstructableTarget(const std::vector<NodePtr>& transforms,
                                                  std::function<void(std::vector<int>)> call) {
    Battle("SetUnobstructableTarget")->SetUnobstructableTarget(transforms, std::move(call));
}

void UnitCameraBehaviour::CleanUnobstructableTarget() { Battle("CleanUnobstructableTarget")->CleanUnobstructableTarget(); }

void UnitCameraBehaviour::ClearFollowTarget() { Battle("ClearFollowTarget")->ClearFollowTarget(); }

void UnitCameraBehaviour::SetAccelerated(float v, float a) { Battle("SetAccelerated")->SetAccelerated(v, a); }

void UnitCameraBehaviour::SetEasingFun(int kind) { Battle("SetEasingFun")->SetEasingFun(kind); }

}  // namespace stalwyn
