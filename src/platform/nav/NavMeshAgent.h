#pragma once
// An agent that plans and follows paths over the navigation mesh (Detour path corridor).
//
// SetDestination plans at once (pathPending is therefore never true). While the agent has a path,
// desiredVelocity points from its position to the next corner at `speed`; it is zero when the
// agent is stopped, has no path, or stands within stoppingDistance of the end - or within half of
// one frame's travel of it, so that a steering that moves a whole frame step at a time settles on
// the end instead of swinging across it.
//
// With updatePosition the agent moves its node itself; without it the owner moves the node and
// reports the position through setNextPosition. The position is always kept on the mesh surface.
// When the mesh is rebuilt (a surface or a carving obstacle changed) the path is planned again.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/nav/NavQueryTypes.h"

class dtPathCorridor;

namespace stalwyn::nav {

enum class ObstacleAvoidanceType { NoObstacleAvoidance = 0, LowQuality = 1, MedQuality = 2, GoodQuality = 3, HighQuality = 4 };

class NavMeshAgent : public engine::Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool autoRepath = true;
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;
    int agentTypeID = 0;
    int areaMask = AllAreas;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
    bool isStopped = false;

    /// Plans a path to the target; false (nothing changed) when the agent is not active and on
    /// the mesh, or the target is not near the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();

    bool isOnNavMesh() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return status_; }
    /// The remaining corners from the agent's position to the end.
    const NavMeshPath& path() const;
    float remainingDistance() const;
    Vector3 desiredVelocity() const;

    Vector3 nextPosition() const;
    void setNextPosition(Vector3 position);
    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v) { velocity_ = v; }
    /// Puts the agent on the mesh at the position nearest `position`; false when none is near.
    bool Warp(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Place(Vector3 position);
    bool Plan();
    void Refresh() const;  // recomputes the corners after a move
    void Revalidate();     // plans again after a mesh rebuild

    std::unique_ptr<dtPathCorridor> corridor_;
    uint64_t generation_ = 0;
    bool placed_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_{0.0f};
    Vector3 velocity_{0.0f};
    mutable bool cornersFresh_ = false;
    mutable NavMeshPath corners_;
    mutable float remaining_ = 0.0f;
};

}  // namespace stalwyn::nav
