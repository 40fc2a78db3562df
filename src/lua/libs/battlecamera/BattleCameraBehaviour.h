#pragma once
// The battle camera: moves its rig node each frame in one of four exclusive ways (follow a
// transform, move once to a transform, keep a group of transforms inside a screen band, keep a
// fixed offset to a transform), eases its blends, and reports which clickable scene objects stand
// between chosen targets and the camera.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/engine/RaycastHit.h"

namespace stalwyn {

enum class CameraPointEnum {
    None = 0,
    Idle = 1,
    Skill = 2,
    Hit = 3,
    TargetHit = 4,
    CloseUp = 5,
    FriendAll = 6,
    EnemyAll = 7,
    FriendAllHit = 8,
    Sprint = 9,
    Free = 10,
    UnKnown = 11,
};

enum class EasingFunctionEnum { Liner = 1, StrongOut = 2, Accelerated = 3 };

class BattleCameraBehaviour : public engine::Component {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using EasingFunction = float (BattleCameraBehaviour::*)(float t, float b, float c, float d) const;

    BattleCameraBehaviour();
    ~BattleCameraBehaviour() override;

    /// The instance the unit cameras forward to; null once that component is destroyed.
    static std::shared_ptr<BattleCameraBehaviour> Ins();
    static void SetIns(const std::shared_ptr<BattleCameraBehaviour>& ins);

    void Init() { ClearFollowTarget(); }
    void ClearFollowTarget();
    void CutToTarget(const NodePtr& transform, bool follow, bool onlyXZ);
    void CutToTarget(CameraPointEnum pointKind, bool follow, bool onlyXZ);
    void LinearToTarget(const NodePtr& transform, float time, bool follow);
    void LinearToTarget(CameraPointEnum pointKind, float time, bool follow);
    void SetTargetGroup(const std::vector<NodePtr>& transforms);
    void SetTargetGroupCenterRange(float x, float y) { _targetGroupCenterRange = Vector2(x, y); }
    void SetTargetGroupCenterOffset(float x, float y) { _targetGroupCenterOffset = Vector2(x, y); }
    void SetFixedRelativeTarget(const NodePtr& transform);
    void SetDamp(float value) { damp = value; }
    void SetDefaultPosAndRot(float px, float py, float pz, float rx, float ry, float rz);
    NodePtr GetPointTransform(CameraPointEnum pointKind) const;
    void SetLiningEndAction(std::function<void()> action) { _liningEndAction = std::move(action); }
    void SetUnobstructableTarget(const std::vector<NodePtr>& transforms,
                                 std::function<void(std::vector<int>)> call);
    void CleanUnobstructableTarget() { _unobstructableTarget.clear(); }
    /// Kinds 1 to 3; any other kind throws and keeps the current easing.
    void SetEasingFun(int kind);
    void SetAccelerated(float v, float a) {
        _v0 = v;
        _a = a;
    }

    /// The easing progress of the current blend (t = linearToTime, d = blendTime).
    float Progress(float t, float d) const;
    float Liner(float t, float b, float c, float d) const;
    float StrongOut(float t, float b, float c, float d) const;
    float Accelerated(float t, float b, float c, float d) const;

    /// One group step, as the per-frame update runs it (exposed for measuring it).
    void GroupStep(float deltaTime);
    /// One obstruction step, as the physics step runs it.
    void ObstructionStep();

    // Script-visible state.
    CameraPointEnum CurrentAnchor = CameraPointEnum::None;
    float speed = 5.0f;
    int collideAgainst = 0;
    EasingFunctionEnum currentEasingFunction() const { return _currentEasingFunction; }
    float blendTime = 0.0f;
    float linearToTime = 0.0f;
    float damp = 0.3f;
    Vector3 defaultPos{0.0f};
    Vector3 defaultRot{0.0f};
    std::map<CameraPointEnum, std::weak_ptr<engine::Node>> _cameraPointDic;
    const std::vector<std::weak_ptr<engine::Node>>& targetGroup() const { return targetGroup_; }
    NodePtr followTarget() const { return followTarget_.lock(); }
    NodePtr linearTarget() const { return linearToTarget_.lock(); }
    NodePtr fixedRelativeTarget() const { return fixedRelativeTarget_.lock(); }

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void BlendTowards(const engine::Node& target, float deltaTime);
    bool LookUpPoint(CameraPointEnum kind, NodePtr& point) const;

    std::weak_ptr<engine::Node> linearToTarget_;
    std::weak_ptr<engine::Node> followTarget_;
    Vector3 beginPos{0.0f};
    Quaternion beginRot = math::Identity();
    std::vector<std::weak_ptr<engine::Node>> targetGroup_;
    Vector2 _targetGroupCenterRange{0.0f, 0.5f};
    Vector2 _targetGroupCenterOffset{0.0f, 0.0f};
    Vector3 _needTo{0.0f};
    std::weak_ptr<engine::Node> fixedRelativeTarget_;
    Vector3 _fixedRelativeOffset{0.0f};
    EasingFunctionEnum _currentEasingFunction = EasingFunctionEnum::StrongOut;
    std::map<EasingFunctionEnum, EasingFunction> _easingFunctions;
    std::function<void()> _liningEndAction;
    Vector3 _currentVelocity{0.0f};
    std::vector<std::weak_ptr<engine::Node>> _unobstructableTarget;
    std::function<void(std::vector<int>)> _obstructLuaCall;
    std::array<engine::RaycastHit, 5> _raycastHit{};
    std::vector<int> _obstructData;
    float _v0 = 0.0f;
    float _a = 0.0f;
};

/// Critically damped smoothing of `current` towards `target` (velocity kept in `velocity`), with
/// no speed limit: the standard smooth damp of game engines.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);

}  // namespace stalwyn
