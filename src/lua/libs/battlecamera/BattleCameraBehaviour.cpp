/*
 * Drives a camera rig from weakly held targets. Choosing a movement mode clears the others, and
 * Update serves them in the order follow, single move, group, fixed offset. A blend lives in
 * shared members: LinearToTarget records the start pose and duration, BlendTowards advances
 * linearToTime and zeroes blendTime on arrival, and a zero blendTime makes Update copy a followed
 * pose directly. Independently of the movement, FixedUpdate casts rays from watched targets to the
 * camera and reports the hits to a script.
 */
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/sceneobjects/SceneObjectClick.h"
#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Bounds.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "BattleCameraBehaviour";

// Held weakly, so this static never prolongs the component's life.
std::weak_ptr<BattleCameraBehaviour>& InsSlot() {
    static std::weak_ptr<BattleCameraBehaviour> ins;
    return ins;
}

// A shared pointer can outlast the destruction of its node, so both tests are needed.
bool Live(const std::shared_ptr<engine::Node>& node) { return node && node->IsAlive(); }

// Raises a script function; a script error is logged, never carried into the frame loop.
template <class Fn, class... A>
void RaiseSafely(const Fn& fn, const char* what, A&&... args) {
    try {
        fn(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Log::LogError(kTag, std::string(what) + ": " + e.what());
    }
}

}  // namespace

// From 0 towards 10 at rest, with smoothTime 0.3 and deltaTime 0.02, omega is about 6.67 and decay
// about 0.875; the result is about 0.08 and the velocity rises to about 7.78.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    // The negated test also catches NaN; velocity is then left unchanged.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 for positive x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3(0.0f);
    }
    return output;
}

BattleCameraBehaviour::BattleCameraBehaviour() : Component("BattleCameraBehaviour") {
    _easingFunctions = {{EasingFunctionEnum::Liner, &BattleCameraBehaviour::Liner},
                        {EasingFunctionEnum::StrongOut, &BattleCameraBehaviour::StrongOut},
                        {EasingFunctionEnum::Accelerated, &BattleCameraBehaviour::Accelerated}};
    // This is a layer index, not a mask; ObstructionStep shifts it into one.
    collideAgainst = engine::LayerMask::NameToLayer("SceneObjectClick");
}

BattleCameraBehaviour::~BattleCameraBehaviour() = default;

std::shared_ptr<BattleCameraBehaviour> BattleCameraBehaviour::Ins() {
    auto ins = InsSlot().lock();
    return ins && ins->IsAlive() ? ins : nullptr;
}

void BattleCameraBehaviour::SetIns(const std::shared_ptr<BattleCameraBehaviour>& ins) { InsSlot() = ins; }

// Leaves at most one mode set once the caller stores its own target. Blend times, smoothing
// velocity and callbacks are not touched.
void BattleCameraBehaviour::ClearFollowTarget() {
    followTarget_.reset();
    linearToTarget_.reset();
    fixedRelativeTarget_.reset();
    targetGroup_.clear();
}

// A missing entry, an expired one and a destroyed node all fail alike. GetPointTransform does the
// same lookup without the log or the alive check.
bool BattleCameraBehaviour::LookUpPoint(CameraPointEnum kind, NodePtr& point) const {
    auto it = _cameraPointDic.find(kind);
    point = it == _cameraPointDic.end() ? nullptr : it->second.lock();
    if (Live(point)) return true;
    Log::LogError(kTag, "Point not found!");
    return false;
}

// The pose is copied at once, without waiting for Update. Without follow no target remains, so
// later frames leave the camera there.
void BattleCameraBehaviour::CutToTarget(const NodePtr& transform, bool follow, bool) {
    if (!transform) throw std::invalid_argument("CutToTarget: the transform is null");
    ClearFollowTarget();
    blendTime = linearToTime = 0.0f;
    if (follow) followTarget_ = transform;
    node()->setPosition(transform->position());
    node()->setRotation(transform->rotation());
}

// The current movement is cancelled before the lookup, so an unknown point still stops the camera,
// while its pose and CurrentAnchor stay as they were.
void BattleCameraBehaviour::CutToTarget(CameraPointEnum pointKind, bool follow, bool onlyXZ) {
    ClearFollowTarget();
    blendTime = linearToTime = 0.0f;
    NodePtr point;
    if (!LookUpPoint(pointKind, point)) return;
    CutToTarget(point, follow, onlyXZ);
    CurrentAnchor = pointKind;
}

// The follow flag decides what happens on arrival: a followed node keeps being tracked, while a
// single-move target is released and the end action runs.
void BattleCameraBehaviour::LinearToTarget(const NodePtr& transform, float time, bool follow) {
    if (!transform) throw std::invalid_argument("LinearToTarget: the transform is null");
    ClearFollowTarget();
    linearToTime = 0.0f;
    blendTime = time;
    if (follow) followTarget_ = transform;
    else linearToTarget_ = transform;
    // The start pose is frozen here, but the end pose is read from the target each frame, so a
    // target that moves during the blend is still reached.
    beginPos = node()->position();
    beginRot = node()->rotation();
}

void BattleCameraBehaviour::LinearToTarget(CameraPointEnum pointKind, float time, bool follow) {
    ClearFollowTarget();
    linearToTime = 0.0f;
    blendTime = time;
    NodePtr point;
    if (!LookUpPoint(pointKind, point)) return;
    LinearToTarget(point, time, follow);
    CurrentAnchor = pointKind;
}

void BattleCameraBehaviour::SetTargetGroup(const std::vector<NodePtr>& transforms) {
    ClearFollowTarget();
    for (const auto& t : transforms) targetGroup_.push_back(t);
}

void BattleCameraBehaviour::SetFixedRelativeTarget(const NodePtr& transform) {
    if (!transform) throw std::invalid_argument("SetFixedRelativeTarget: the transform is null");
    ClearFollowTarget();
    fixedRelativeTarget_ = transform;
    // Taken once in world axes, so the camera does not swing round when the target turns.
    _fixedRelativeOffset = node()->position() - transform->position();
}

void BattleCameraBehaviour::SetDefaultPosAndRot(float px, float py, float pz, float rx, float ry, float rz) {
    defaultPos = Vector3(px, py, pz);
    defaultRot = Vector3(rx, ry, rz);
}

BattleCameraBehaviour::NodePtr BattleCameraBehaviour::GetPointTransform(CameraPointEnum pointKind) const {
    auto it = _cameraPointDic.find(pointKind);
    return it == _cameraPointDic.end() ? nullptr : it->second.lock();
}

void BattleCameraBehaviour::SetUnobstructableTarget(const std::vector<NodePtr>& transforms,
                                                    std::function<void(std::vector<int>)> call) {
    _unobstructableTarget.assign(transforms.begin(), transforms.end());
    _obstructLuaCall = std::move(call);
}

void BattleCameraBehaviour::SetEasingFun(int kind) {
    // The cast would accept any integer, and an unknown kind would make the map lookup in Progress
    // throw in the middle of a blend.
    if (kind < 1 || kind > 3) throw std::invalid_argument("SetEasingFun: no easing kind " + std::to_string(kind));
    _currentEasingFunction = static_cast<EasingFunctionEnum>(kind);
}

// Elapsed time t of duration d maps to b plus a share of c. Progress passes 0 and 1 for these, so
// t 0.5 of d 2 gives 0.25. The duration must not be zero.
float BattleCameraBehaviour::Liner(float t, float b, float c, float d) const { return t / d * c + b; }

// Fast start, slow finish: halfway through, s is -0.5, its fifth power -0.03125, and progress is
// already 0.96875.
float BattleCameraBehaviour::StrongOut(float t, float b, float c, float d) const {
    const float s = t / d - 1.0f;
    return (s * s * s * s * s + 1.0f) * c + b;
}

// Distance covered by time t over the distance covered by time d, for start speed _v0 and
// acceleration _a. With speed 1, acceleration 2, t 1 and d 2 this is 2 / 6, about 0.33.
float BattleCameraBehaviour::Accelerated(float t, float b, float, float d) const {
    return (_v0 * t + t * t * _a / 2.0f) / (_v0 * d + d * d * _a / 2.0f) + b;
}

float BattleCameraBehaviour::Progress(float t, float d) const {
    return (this->*_easingFunctions.at(_currentEasingFunction))(t, 0.0f, 1.0f, d);
}

// One frame of a blend towards the target; true when it arrived.
void BattleCameraBehaviour::BlendTowards(const engine::Node& target, float deltaTime) {
    linearToTime += deltaTime;
    float p = Progress(linearToTime, blendTime);
    if (!std::isfinite(p)) {
        // An easing without a defined progress (Accelerated with no speed and no acceleration)
        // keeps the last pose until the blend's time is up, then arrives.
        if (linearToTime < blendTime) return;
        p = 1.0f;
    }
    // The raw p decides arrival, as progress can pass 1 before the time is up: speed 3 and
    // acceleration -2 over 2 seconds give 2.25 / 2 = 1.125 at 1.5 seconds.
    const float k = std::clamp(p, 0.0f, 1.0f);
    node()->setPosition(glm::mix(beginPos, target.position(), k));
    Quaternion to = target.rotation();
    // A quaternion and its negative are the same rotation; the sign with the non-negative dot
    // product gives the shorter arc.
    if (glm::dot(beginRot, to) < 0.0f) to = -to;
    node()->setRotation(glm::slerp(beginRot, to, k));
    if (p >= 1.0f) blendTime = linearToTime = 0.0f;
}

void BattleCameraBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    // When a followed node is destroyed, control falls through to the other modes, which were
    // cleared when following began, so the camera holds its last pose.
    if (auto follow = followTarget_.lock(); Live(follow)) {
        if (!(blendTime > 0.0f)) {
            node()->setPosition(follow->position());
            node()->setRotation(follow->rotation());
        } else {
            BlendTowards(*follow, dt);
        }
        return;
    }
    if (auto target = linearToTarget_.lock(); Live(target)) {
        if (!(blendTime > 0.0f)) return;
        BlendTowards(*target, dt);
        if (blendTime == 0.0f) {
            // Released before the action runs, so a movement the script starts from inside keeps
            // its new target.
            linearToTarget_.reset();
            // A copy: the script may destroy this component (and its callbacks) from inside.
            if (auto action = _liningEndAction) RaiseSafely(action, "lining end action");
        }
        return;
    }
    if (!targetGroup_.empty()) {
        GroupStep(dt);
        return;
    }
    if (auto fixed = fixedRelativeTarget_.lock(); Live(fixed)) node()->setPosition(fixed->position() + _fixedRelativeOffset);
}

void BattleCameraBehaviour::GroupStep(float deltaTime) {
    auto first = targetGroup_.front().lock();
    if (!Live(first)) {
        // Losing the first member ends the group mode even if others live; later members that are
        // gone are merely skipped.
        ClearFollowTarget();
        return;
    }
    // Starts as a point on the first member, so the world origin is not drawn in. Members at x 0,
    // 2 and 10 give a centre of 5, not their mean of 4.
    render::Bounds box(first->position(), Vector3(0.0f));
    for (const auto& w : targetGroup_)
        if (auto t = w.lock(); Live(t)) box.Encapsulate(t->position());
    const Vector3 c = box.center;
    Vector2 overflow;
    if (CameraStaticFunction::IsInCameraCenter(c.x, c.y, c.z, _targetGroupCenterRange.x, _targetGroupCenterRange.y,
                                               _targetGroupCenterOffset.x, _targetGroupCenterOffset.y, overflow))
        return;
    const Vector3 w = CameraStaticFunction::ViewportOffsetToCameraWorldPosOffset(overflow.x, overflow.y, c.x, c.y, c.z);
    const Vector3 position = node()->position();
    _needTo = position + w;
    // Only the sideways part of the correction is kept: in the space the node's local position
    // lives in, height and distance come from the default position (or 0 without one).
    engine::Node* parent = node()->parent();
    Vector3 local = parent ? parent->InverseTransformPoint(_needTo) : _needTo;
    // A default within 0.00001 of the origin counts as none; both then give 0.
    const bool hasDefault = glm::dot(defaultPos, defaultPos) >= 1e-10f;
    local.y = hasDefault ? defaultPos.y : 0.0f;
    local.z = hasDefault ? defaultPos.z : 0.0f;
    _needTo = parent ? parent->TransformPoint(local) : local;
    const Vector3 next = SmoothDamp(position, _needTo, _currentVelocity, damp, deltaTime);
    // The next step starts from the node's position, so a NaN written here would persist. The
    // velocity may be spoiled too and is dropped with it.
    if (std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z)) node()->setPosition(next);
    else _currentVelocity = Vector3(0.0f);
}

void BattleCameraBehaviour::FixedUpdate() {
    if (!_unobstructableTarget.empty()) ObstructionStep();
}

void BattleCameraBehaviour::ObstructionStep() {
    _obstructData.clear();
    // Index 8 becomes mask 256, and an index outside 0 to 31 becomes an empty mask. The unsigned 1
    // keeps the shift valid for index 31.
    const int mask = collideAgainst >= 0 && collideAgainst < 32 ? static_cast<int>(1u << collideAgainst) : 0;
    const Vector3 camera = node()->position();
    for (const auto& w : _unobstructableTarget) {
        auto target = w.lock();
        if (!Live(target)) continue;
        const Vector3 from = target->position();
        const Vector3 d = camera - from;
        const float length = glm::length(d);
        if (!(length > 1e-5f)) continue;  // a zero-length ray hits nothing
        const Ray ray{from, d / length};
        // The ray ends at the camera, so objects behind it do not count. The buffer has five
        // slots, which caps the hits per target.
        const int hits = physics::Physics::RaycastNonAlloc(ray, _raycastHit, length, mask);
        for (int i = 0; i < hits; ++i) {
            const auto& collider = _raycastHit[i].collider;
            if (!collider || !collider->node()) continue;
            // An object standing before two targets is listed twice.
            if (auto click = collider->node()->GetComponent<SceneObjectClick>()) _obstructData.push_back(click->IntData);
        }
    }
    // The script hears only of steps with a hit; a clear view makes no call.
    if (_obstructData.empty() || !_obstructLuaCall) return;
    auto call = _obstructLuaCall;
    RaiseSafely(call, "obstruction call", _obstructData);
}

void BattleCameraBehaviour::OnDestroy() {
    // Shared pointers can keep this object in memory after it is destroyed, so the callbacks and
    // whatever they captured are let go here and not in the destructor.
    _liningEndAction = nullptr;
    _obstructLuaCall = nullptr;
}

}  // namespace stalwyn
