#pragma once
// Moves a character for the scripts: free movement along a camera-relative input or straight to
// a point, accelerating, decelerating, turning and falling through a character controller; and
// navigation, where a navigation agent plans the path and the component steers along it until a
// stop test or a no-progress test says it has arrived. A destination that cannot be reached (no
// path, or only a partial one) ends the navigation at once as an arrival would, with the stop
// callback's false, instead of leaving the character to stand in navigation for ever.
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Routine.h"

namespace stalwyn {

namespace nav {
class NavMeshAgent;
class NavMeshObstacle;
struct NavMeshPath;
}  // namespace nav
namespace physics {
class CharacterController;
}
namespace tween {
class Tweener;
}

class MoveComponent : public engine::Component {
public:
    /// Called once when a movement ends: true when a new movement command broke it off.
    using CallbackEvent = std::function<void(bool)>;

    static constexpr float StopConfirmTime = 0.1f;
    static constexpr float GroundThreshold = 0.05f;
    static constexpr int L_Foot = 0;
    static constexpr int R_Foot = 1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    MoveComponent() : Component("MoveComponent") {}
    ~MoveComponent() override;

    // Script-visible tuning and state.
    float maxSpeed = 6.0f;
    float accelerationTime = 0.8f;
    float decelerationTime = 0.2f;
    float turningTime = 0.3f;
    bool useGravity = true;
    float speed = 0.0f;
    Vector3 target{kInfinity};
    bool isRunning = false;
    bool useObstacle = false;
    bool isCharacter = true;
    bool autoRepath = false;
    float stopDistance = 0.1f;
    float cornerReachTolerance = 0.6f;
    float noProgressTimeToArrive = 0.35f;
    float remainProgressEps = 0.02f;

    bool isStop() const { return !isRunning; }
    bool inNavigation() const { return _inNavigation; }
    void setInNavigation(bool value);

    void SetSpeed(float value) { maxSpeed = value; }
    void ObstacleEnabled(bool flag);
    void SetAgentType(const std::string& areaName);
    void SetIllegalCheck(bool flag, CallbackEvent callback);
    void MoveDirection(float x, float z);
    void RefreshDirection();
    bool IsTooFar(float x, float y, float z, float maxDistance) const;
    void MoveToTarget(float x, float y, float z, CallbackEvent callback);
    void Teleport(float x, float y, float z);
    bool SetRandomReachablePosition(float minTime, float maxTime, float stoppingDistance,
                                    CallbackEvent callback);
    void NavigateToTarget(float x, float y, float z, CallbackEvent callback, float stoppingDistance);
    void BreakNavigate();
    void Stop(bool noCallBack);

    void RefreshTrigger();
    void IllegalCheck();
    static float CalculatePathLength(const nav::NavMeshPath& path);
    static bool FindClosestWalkablePoint(Vector3 position, Vector3& point, float distanceThreshold);
    bool IsDestinationReached();
    void UpdateCharacterController();

    const std::shared_ptr<physics::CharacterController>& characterController() const {
        return _characterController;
    }
    const std::shared_ptr<nav::NavMeshAgent>& navMeshAgent() const { return _navMeshAgent; }
    const std::shared_ptr<nav::NavMeshObstacle>& obstacle() const { return _obstacle; }
    Vector3 moveDirection() const { return _moveDirection; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The agent has finished planning and holds no complete path to the destination.
    bool HasNoWayToDestination() const;
    /// Ends a navigation that cannot reach its destination: the stop callback hears true (broken),
    /// never the arrival value.
    void FailNavigation();
    engine::Routine RepeatIllegalCheck();
    void TurnTowards(Vector3 direction);
    void RaiseStop(bool broken);
    void Move(Vector3 motion);

    float _noProgressTimer = 0.0f;
    float _lastRemain = kInfinity;
    Vector3 _lastNavPos{0.0f};
    std::shared_ptr<physics::CharacterController> _characterController;
    std::shared_ptr<nav::NavMeshAgent> _navMeshAgent;
    std::shared_ptr<nav::NavMeshObstacle> _obstacle;
    CallbackEvent _illegalCallBack;
    Vector3 _moveDirection{0.0f};
    float _runTime = 0.0f;
    float _stopTime = 0.0f;
    bool _inNavigation = false;
    float _lastFrameDistance = std::numeric_limits<float>::max();
    CallbackEvent _stopCallBack;
    float _currentInputX = 0.0f;
    float _currentInputZ = 0.0f;
    float _stopTimer = 0.0f;

    std::vector<engine::RoutineHandle> illegalChecks_;
    std::shared_ptr<tween::Tweener> turn_;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace stalwyn
