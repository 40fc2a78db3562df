#pragma once
// A battle unit's own camera points (its skill camera point) and the camera moves it forwards to
// the battle camera, resolving point kinds against the unit first.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "lua/libs/battlecamera/BattleCameraBehaviour.h"

namespace stalwyn {

class UnitCameraBehaviour : public engine::Component {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    UnitCameraBehaviour() : Component("UnitCameraBehaviour") {}

    void InitSkillPoint(float x, float y, float z, float rx, float ry, float rz);
    void CutToTarget(CameraPointEnum pointKind, bool follow);
    void LinearToTarget(CameraPointEnum pointKind, float time, bool follow);
    void CutToTarget(const NodePtr& transform, bool follow);
    void LinearToTarget(const NodePtr& transform, float time, bool follow);
    void SetTargetGroup(const std::vector<NodePtr>& transforms);
    void SetFixedRelativeTarget(const NodePtr& transform);
    void SetUnobstructableTarget(const std::vector<NodePtr>& transforms, std::function<void(std::vector<int>)> call);
    void CleanUnobstructableTarget();
    void ClearFollowTarget();
    void SetAccelerated(float v, float a);
    void SetEasingFun(int kind);

    NodePtr skillPoint() const { return skillPoint_.lock(); }
    std::map<CameraPointEnum, std::weak_ptr<engine::Node>> _cameraPointDic;

private:
    std::weak_ptr<engine::Node> skillPoint_;
};

}  // namespace stalwyn
