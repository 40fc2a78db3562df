/*
 * Drives a node in two modes that share isRunning, target and one stop callback. In free movement
 * Update ramps the speed and pushes the character controller along _moveDirection; in navigation
 * the agent only plans, and the component steers the controller along the agent's desired velocity
 * until an arrival test passes. setInNavigation switches between the modes. Start must have run
 * before a navigation command, because it provides the agent that NavigateToTarget needs. Stop,
 * BreakNavigate and FailNavigation end a movement, and RaiseStop hands the callback its result.
 */
#include "lua/libs/movement/MoveComponent.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "assets/sceneobjects/RangeTrigger.h"
#include "assets/sceneobjects/SceneObjectTriggerBase.h"
#include "core/log/Log.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/TweenShortcuts.h"

namespace stalwyn {

namespace {

constexpr float kIllegalCheckPeriod = 2.0f;
constexpr float kIllegalCheckDistance = 1.0f;
constexpr float kClosestPointDistance = 5.0f;
constexpr int kRandomTries = 10;
// Compared with a squared length, so the agent counts as moving above a desired speed of 0.01.
constexpr float kMovingSquared = 0.0001f;
// Distance between the positions of two successive frames, not a speed.
constexpr float kStandingStill = 0.005f;

// Very short vectors become zero instead of being divided by a length near zero; callers test for
// that zero vector or simply do not move.
Vector3 Normalized(Vector3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : Vector3(0.0f);
}

/// The angle from `from` to `to` in degrees, signed by the sum of their cross product's parts.
float SignedAngle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // For two horizontal vectors only the y part of the cross product is non-zero, so the sum
    // carries its sign. From (0, 0, 1) to (1, 0, 0) the cross product is (0, 1, 0) and the result
    // is +90.
    const Vector3 c = glm::cross(from, to);
    return (c.x + c.y + c.z) < 0.0f ? -angle : angle;
}

}  // namespace

MoveComponent::~MoveComponent() = default;

void MoveComponent::Start() {
    engine::Node* n = node();
    if (n == nullptr) return;
    if (isCharacter) {
        _characterController = n->GetComponent<physics::CharacterController>();
        if (!_characterController) _characterController = n->AddComponent<physics::CharacterController>();
        _characterController->center = {0.0f, 1.0f, 0.0f};
        _characterController->stepOffset = 0.1f;
        _characterController->height = 1.86f;
        _characterController->radius = 0.15f;
    }
    // A component already on the node is reused, and its settings are overwritten by the ones
    // below.
    _navMeshAgent = n->GetComponent<nav::NavMeshAgent>();
    if (!_navMeshAgent) _navMeshAgent = n->AddComponent<nav::NavMeshAgent>();
    _navMeshAgent->height = 1.86f;
    _navMeshAgent->radius = 0.15f;
    _navMeshAgent->speed = maxSpeed;
    _navMeshAgent->angularSpeed = 360.0f;
    _navMeshAgent->autoRepath = autoRepath;
    // The agent stays off until setInNavigation enables it. With its position, rotation and
    // up-axis updates off it never moves the node itself; IsDestinationReached does the moving and
    // turning.
    _navMeshAgent->setEnabled(false);
    _navMeshAgent->updatePosition = false;
    _navMeshAgent->updateRotation = false;
    _navMeshAgent->updateUpAxis = false;
    _navMeshAgent->obstacleAvoidanceType = nav::ObstacleAvoidanceType::NoObstacleAvoidance;
    _navMeshAgent->radius = 0.01f;
    _navMeshAgent->height = 0.01f;
    _navMeshAgent->baseOffset = 0.0f;
    // An obstacle user gets a wider agent, matching the obstacle's radius of 0.5. The obstacle
    // starts enabled because the component starts outside navigation.
    if (useObstacle) {
        _navMeshAgent->radius = 0.5f;
        _navMeshAgent->height = 1.0f;
        _obstacle = n->GetComponent<nav::NavMeshObstacle>();
        if (!_obstacle) _obstacle = n->AddComponent<nav::NavMeshObstacle>();
        _obstacle->shape = nav::NavMeshObstacleShape::Capsule;
        _obstacle->center = {0.0f, 1.0f, 0.0f};
        _obstacle->radius = 0.5f;
        _obstacle->setCarving(true);
        _obstacle->setEnabled(true);
    }
}

void MoveComponent::Update() {
    if (!isActiveAndEnabled()) {
        engine::Console::Log((node() ? node()->name() : std::string()) +
                             "未在列表中激活，不可以执行Move");
        return;
    }
    // Navigation takes precedence over isCharacter, so the free-movement step, with its speed
    // ramp, does not run while navigating.
    if (_inNavigation) {
        // This test has to come first. IsDestinationReached also returns true when there is no
        // complete path, and Stop(false) would then tell the callback false, the value for an
        // arrival, where FailNavigation reports true.
        if (HasNoWayToDestination()) FailNavigation();
        else if (IsDestinationReached()) Stop(false);
    } else if (isCharacter) {
        UpdateCharacterController();
    }
}

// Waiting callbacks are dropped without being called. The character controller is destroyed along
// with the component, even one that Start found on the node; the agent and the obstacle are left
// in place.
void MoveComponent::OnDestroy() {
    if (turn_) turn_->Kill();
    turn_.reset();
    if (_characterController) engine::Object::Destroy(_characterController);
    _characterController.reset();
    // The repeating checks are routines of this component: they end with it.
    illegalChecks_.clear();
    _illegalCallBack = nullptr;
    _stopCallBack = nullptr;
}

void MoveComponent::RaiseStop(bool broken) {
    // The callback is taken out of the member before it runs. It is therefore heard once, and a
    // new movement started from inside it can store its own callback without having it wiped
    // afterwards.
    CallbackEvent callback = std::move(_stopCallBack);
    _stopCallBack = nullptr;
    if (!callback) return;
    try {
        callback(broken);
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

// Agent and carving obstacle swap places: the obstacle goes off before the agent comes on, and
// returns after the agent is off, so the agent does not plan on a mesh cut by its own obstacle.
// Setting the current value again does nothing.
void MoveComponent::setInNavigation(bool value) {
    if (_inNavigation == value) return;
    _inNavigation = value;
    if (value) {
        if (useObstacle && _obstacle) _obstacle->setEnabled(false);
        if (_navMeshAgent) _navMeshAgent->setEnabled(true);
    } else {
        if (_navMeshAgent) _navMeshAgent->setEnabled(false);
        if (useObstacle && _obstacle) _obstacle->setEnabled(true);
    }
}

void MoveComponent::ObstacleEnabled(bool flag) {
    if (_obstacle) _obstacle->setEnabled(flag);
}

void MoveComponent::SetAgentType(const std::string& areaName) {
    if (_navMeshAgent) _navMeshAgent->agentTypeID = nav::NavMesh::GetAreaFromName(areaName);
}

engine::Routine MoveComponent::RepeatIllegalCheck() {
    for (;;) {
        IllegalCheck();
        co_await engine::WaitForSeconds{kIllegalCheckPeriod};
    }
}

void MoveComponent::SetIllegalCheck(bool flag, CallbackEvent callback) {
    // The handles are collected because repeated calls with true start further routines; they
    // share the latest callback, and one call with false stops them all.
    if (flag) {
        _illegalCallBack = std::move(callback);
        const engine::RoutineHandle handle = StartCoroutine(RepeatIllegalCheck());
        if (handle.valid()) illegalChecks_.push_back(handle);
    } else {
        for (const auto& handle : illegalChecks_) StopCoroutine(handle);
        illegalChecks_.clear();
        _illegalCallBack = nullptr;
    }
}

// Reports only the bad case: the callback hears false when no walkable mesh lies within 1 unit of
// the node. It stays registered, so a node that remains off the mesh is reported again at the next
// check.
void MoveComponent::IllegalCheck() {
    engine::Node* n = node();
    if (n == nullptr || !n->activeInHierarchy()) return;
    nav::NavMeshHit hit;
    if (nav::NavMesh::SamplePosition(n->position(), hit, kIllegalCheckDistance, nav::AllAreas)) return;
    if (!_illegalCallBack) return;
    try {
        _illegalCallBack(false);
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

// The argument is a target rotation in Euler degrees, although the header calls it direction. The
// previous turn is killed first, or two tweens would pull the same node towards different angles.
void MoveComponent::TurnTowards(Vector3 euler) {
    if (turn_) turn_->Kill();
    turn_ = tween::DORotate(nodeShared(), euler, turningTime, tween::RotateMode::Fast);
}

void MoveComponent::MoveDirection(float x, float z) {
    // Comes before any new state is set, so that the callback of a running navigation hears true
    // before the new movement takes over.
    BreakNavigate();
    // Kept so that RefreshDirection can replay the same input against a camera that has turned
    // since.
    _currentInputX = x;
    _currentInputZ = z;
    isRunning = true;
    Vector3 direction(0.0f);
    auto camera = CameraStaticFunction::GetMainCamera();
    if (camera && camera->node() != nullptr) {
        const Vector3 forward = camera->node()->forward();
        const Vector3 right = camera->node()->right();
        // Dropping y keeps a tilted camera from steering into the ground, and normalizing below
        // removes the loss of length: a forward of (0, -0.6, 0.8) with input (0, 1) gives (0, 0,
        // 0.8), then (0, 0, 1).
        direction = Vector3(forward.x, 0.0f, forward.z) * z + Vector3(right.x, 0.0f, right.z) * x;
    } else {
        Log::LogError("TransformStaticFunctions", "Camera.main Cannot Find");
    }
    _moveDirection = Normalized(direction);
    _stopTime = 0.0f;
    engine::Node* n = node();
    if (n == nullptr) return;
    // A zero direction, from zero input or a missing camera, gives angle 0, so the heading stays.
    // Otherwise only the yaw changes; pitch and roll are kept.
    const float angle = SignedAngle(n->forward(), _moveDirection);
    const Vector3 euler = n->eulerAngles();
    TurnTowards({euler.x, euler.y + angle, euler.z});
}

void MoveComponent::RefreshDirection() {
    if (isRunning) MoveDirection(_currentInputX, _currentInputZ);
}

bool MoveComponent::IsTooFar(float x, float y, float z, float maxDistance) const {
    if (node() == nullptr) return false;
    // Strictly greater: a node exactly maxDistance away is not too far.
    return glm::length(node()->position() - Vector3(x, y, z)) > maxDistance;
}

void MoveComponent::MoveToTarget(float x, float y, float z, CallbackEvent callback) {
    BreakNavigate();
    _stopTime = 0.0f;
    target = {x, y, z};
    // Starts at the largest float so that the first frame's distance cannot look like a growing
    // one, which UpdateCharacterController takes as having passed the target.
    _lastFrameDistance = std::numeric_limits<float>::max();
    engine::Node* n = node();
    if (n != nullptr) {
        // The direction is fixed here once, height included, and is not corrected on the way. The
        // facing below uses only its horizontal part and is left alone for a target straight above
        // or below.
        _moveDirection = Normalized(target - n->position());
        if (_moveDirection.x != 0.0f || _moveDirection.z != 0.0f)
            n->setForward({_moveDirection.x, 0.0f, _moveDirection.z});
    }
    _stopCallBack = std::move(callback);
    isRunning = true;
}

void MoveComponent::Teleport(float x, float y, float z) {
    // BreakNavigate goes first so that a navigation's callback hears true. Stop(true) then clears
    // the running state and discards a straight move's callback unheard; in the reverse order the
    // navigation's callback would be lost as well.
    if (_inNavigation) BreakNavigate();
    if (isRunning) Stop(true);
    // The colliders read their nodes' transforms as they are: the new position counts at once.
    if (node() != nullptr) node()->setPosition({x, y, z});
}

bool MoveComponent::FindClosestWalkablePoint(Vector3 position, Vector3& point,
                                             float distanceThreshold) {
    nav::NavMeshHit hit;
    if (!nav::NavMesh::SamplePosition(position, hit, distanceThreshold, nav::AllAreas)) return false;
    point = hit.position;
    return true;
}

// Adds up the segments between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7.
// Fewer than two corners give 0.
float MoveComponent::CalculatePathLength(const nav::NavMeshPath& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += glm::length(path.corners[i] - path.corners[i - 1]);
    return length;
}

void MoveComponent::NavigateToTarget(float x, float y, float z, CallbackEvent callback,
                                     float stoppingDistance) {
    if (!_navMeshAgent) return;
    // Enables the agent, which must be active before it can accept a destination.
    setInNavigation(true);
    _navMeshAgent->stoppingDistance = stoppingDistance;
    const Vector3 destination(x, y, z);
    // If the agent refuses the exact point, the nearest mesh point within 5 units is offered
    // instead.
    if (!_navMeshAgent->SetDestination(destination)) {
        Vector3 closest(0.0f);
        if (FindClosestWalkablePoint(destination, closest, kClosestPointDistance) &&
            !_navMeshAgent->SetDestination(closest))
            return;
    }
    _stopCallBack = std::move(callback);
    isRunning = true;
    _runTime = 0.0f;
    _stopTime = 0.0f;
    _stopTimer = 0.0f;
    _noProgressTimer = 0.0f;
    // Infinity makes the first drop in remaining distance look huge, so the first frame cannot
    // count towards the no-progress timer.
    _lastRemain = kInfinity;
    if (node() != nullptr) _lastNavPos = node()->position();
}

bool MoveComponent::SetRandomReachablePosition(float minTime, float maxTime, float stoppingDistance,
                                               CallbackEvent callback) {
    engine::Node* n = node();
    if (n == nullptr) return false;
    // Travel times become path lengths at full speed: with maxSpeed 6, times 1 and 3 accept paths
    // from 6 to 18 units long.
    const float minLength = maxSpeed * minTime;
    const float maxLength = maxSpeed * maxTime;
    nav::NavMeshHit start;
    if (!nav::NavMesh::SamplePosition(n->position(), start, 1.0f, nav::AllAreas)) {
        engine::Console::LogError(n->name() + " 起点不在导航网格上，无法寻找随机点");
        return false;
    }
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    nav::NavMeshPath path;
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
        float rx, ry;
        // Draws from a square and rejects points outside the unit circle, which spreads the picks
        // evenly over the disc instead of bunching them at its centre.
        do {
            rx = unit(random_);
            ry = unit(random_);
        } while (rx * rx + ry * ry > 1.0f);
        const Vector3 p = n->position();
        const Vector3 probe(p.x + rx * maxLength, p.y, p.z + ry * maxLength);
        nav::NavMeshHit hit;
        if (!nav::NavMesh::SamplePosition(probe, hit, maxLength, nav::AllAreas)) continue;
        Vector3 point = hit.position;
        // Pulls the point up to 0.3 units back towards the start, since a sampled point may sit
        // right on the mesh edge: with the start at the origin, (3, 0, 0) becomes (2.7, 0, 0). A
        // nearer point collapses onto the start.
        const Vector3 back = start.position - point;
        const float backLength = glm::length(back);
        point += backLength > 0.3f ? back / backLength * 0.3f : back;
        if (!nav::NavMesh::CalculatePath(start.position, point, nav::AllAreas, path)) continue;
        if (path.status != nav::NavMeshPathStatus::PathComplete) continue;
        // The walked length decides, not the straight distance, because a route around walls can
        // be far longer.
        const float length = path.corners.size() < 2 ? 0.0f : CalculatePathLength(path);
        if (length >= minLength && length <= maxLength) {
            // The callback is moved away only on the attempt that returns. After ten failed
            // attempts the method returns false and the callback is never called.
            NavigateToTarget(point.x, point.y, point.z, std::move(callback), stoppingDistance);
            return true;
        }
    }
    engine::Console::LogError(n->name() + " 未找到合适随机点");
    return false;
}

void MoveComponent::BreakNavigate() {
    // Does nothing unless the agent is enabled and not yet stopped, so the movement commands can
    // call it without checking. isRunning is left untouched: MoveDirection and MoveToTarget set it
    // themselves, and Teleport follows up with Stop.
    if (!_navMeshAgent || !_navMeshAgent->isActiveAndEnabled() || _navMeshAgent->isStopped) return;
    _navMeshAgent->isStopped = true;
    // The path is cleared while the agent is still enabled; setInNavigation disables it next.
    _navMeshAgent->ResetPath();
    setInNavigation(false);
    RaiseStop(true);
}

// speed is kept, so a character in free movement still slows down over decelerationTime. The
// infinite target means "no target" to UpdateCharacterController. The callback runs last, so a
// movement it starts is not reset by this method.
void MoveComponent::Stop(bool noCallBack) {
    setInNavigation(false);
    isRunning = false;
    _runTime = 0.0f;
    target = Vector3(kInfinity);
    if (noCallBack)
        _stopCallBack = nullptr;
    else
        RaiseStop(false);
}

void MoveComponent::RefreshTrigger() {
    engine::Node* n = node();
    if (n == nullptr) return;
    if (auto trigger = n->GetComponent<SceneObjectTriggerBase>()) {
        trigger->setEnabled(false);
        trigger->setEnabled(true);
    }
    if (auto range = n->GetComponent<RangeTrigger>()) range->RefreshOverlaps();
}

void MoveComponent::Move(Vector3 motion) {
    if (_characterController) _characterController->Move(motion);
}

bool MoveComponent::HasNoWayToDestination() const {
    // While a path is pending the agent may hold none yet, so that state must not count as
    // failure. A partial path does count as no way.
    return _navMeshAgent && _navMeshAgent->isActiveAndEnabled() && !_navMeshAgent->pathPending() &&
           (!_navMeshAgent->hasPath() ||
            _navMeshAgent->pathStatus() != nav::NavMeshPathStatus::PathComplete);
}

// Uses the agent without a null check because Update calls this only after HasNoWayToDestination
// has found one.
void MoveComponent::FailNavigation() {
    _navMeshAgent->isStopped = true;
    _navMeshAgent->ResetPath();
    setInNavigation(false);
    isRunning = false;
    _runTime = 0.0f;
    target = Vector3(kInfinity);
    RaiseStop(true);
}

// More than a test: while the agent wants to move, this also turns and moves the character, and it
// advances the timers by one frame. Call it once per frame, or the character moves twice.
bool MoveComponent::IsDestinationReached() {
    if (!_navMeshAgent || !_navMeshAgent->isActiveAndEnabled()) return true;
    if (_navMeshAgent->pathPending()) return false;
    // No way to the destination: the navigation ends here rather than wait for ever.
    if (!_navMeshAgent->hasPath() ||
        _navMeshAgent->pathStatus() != nav::NavMeshPathStatus::PathComplete)
        return true;
    engine::Node* n = node();
    if (n == nullptr) return true;
    const float dt = engine::Time::deltaTime();
    const Vector3 desired = _navMeshAgent->desiredVelocity();
    const bool moving = glm::dot(desired, desired) > kMovingSquared;
    if (moving) {
        const Vector3 direction = Normalized({desired.x, 0.0f, desired.z});
        if (direction != Vector3(0.0f)) TurnTowards(math::ToEuler(math::LookRotation(direction)));
        _moveDirection = direction;
        if (_characterController) {
            Move(direction * maxSpeed * dt);
            if (!_characterController->isGrounded() && useGravity) Move({0.0f, -1.0f, 0.0f});
        }
        // The agent does not follow the node by itself, so it is told the real position and
        // velocity; otherwise its plan would drift away from where collisions let the character
        // go.
        _navMeshAgent->setNextPosition(n->position());
        _navMeshAgent->setVelocity(direction * maxSpeed);
    }

    const float remaining = _navMeshAgent->remainingDistance();
    const float stopping = _navMeshAgent->stoppingDistance;
    // First arrival test: close enough, with the agent no longer wanting to move, for more than
    // 0.1 seconds without a break. At 0.03 seconds a frame that is the fourth frame in a row
    // (0.12).
    if (remaining <= stopping + GroundThreshold && !moving) {
        _stopTimer += dt;
        if (_stopTimer > StopConfirmTime) {
            _noProgressTimer = 0.0f;
            return true;
        }
    } else {
        _stopTimer = 0.0f;
    }

    const auto& corners = _navMeshAgent->path().corners;
    const Vector3 end = corners.empty() ? _navMeshAgent->destination() : corners.back();
    const Vector3 position = n->position();
    const float dx = position.x - end.x, dz = position.z - end.z;
    // Second arrival test, for a character held up just short of the end. Height is ignored, and
    // the wider limit wins: stopping 0.1 gives max(0.15, 0.6) = 0.6, stopping 1 gives 1.05.
    const float near = std::max(stopping + GroundThreshold, cornerReachTolerance);
    if (dx * dx + dz * dz <= near * near) {
        // Both conditions compare with the previous frame. At speed 6 and 0.016 seconds a frame a
        // free character covers about 0.1 units, far above the 0.005 limit, so only a blocked or
        // resting one builds up the timer.
        const bool still = glm::length(position - _lastNavPos) < kStandingStill;
        const bool noProgress = (_lastRemain - remaining) < remainProgressEps;
        if (still && noProgress)
            _noProgressTimer += dt;
        else
            _noProgressTimer = 0.0f;
        if (_noProgressTimer >= noProgressTimeToArrive) {
            _noProgressTimer = 0.0f;
            return true;
        }
    } else {
        _noProgressTimer = 0.0f;
    }
    // Stored after the comparisons above, which need last frame's values.
    _lastRemain = remaining;
    _lastNavPos = position;
    return false;
}

void MoveComponent::UpdateCharacterController() {
    engine::Node* n = node();
    if (n == nullptr || !_characterController) return;
    const float dt = engine::Time::deltaTime();
    if (isRunning) {
        if (speed < maxSpeed) {
            // _runTime is a fraction of the ramp, not seconds: with accelerationTime 0.8 and
            // maxSpeed 6, 0.4 seconds make it 0.5 and the speed 3.
            _runTime += dt / accelerationTime;
            speed = maxSpeed * std::clamp(_runTime, 0.0f, 1.0f);
        }
        Move(_moveDirection * speed * dt);
    } else if (speed > 0.0f) {
        // The same kind of fraction, running down: at decelerationTime 0.2 the speed reaches 0
        // after 0.2 seconds, and this branch is no longer entered.
        _stopTime += dt / decelerationTime;
        speed = maxSpeed * (1.0f - std::clamp(_stopTime, 0.0f, 1.0f));
        Move(_moveDirection * speed * dt);
    }
    if (!_characterController->isGrounded() && useGravity) Move({0.0f, -1.0f, 0.0f});

    // Without a finite target the movement has no end point, so the arrival test is skipped.
    if (std::isinf(target.x) || std::isinf(target.y) || std::isinf(target.z)) return;
    const float distance = glm::length(target - n->position());
    // A growing distance means a step went past the target: 0.3 followed by 0.4 stops the move
    // even though neither is within a stopDistance of 0.1.
    if (isRunning && (distance <= stopDistance || distance > _lastFrameDistance))
        Stop(false);
    else
        _lastFrameDistance = distance;
}

}  // namespace stalwyn
