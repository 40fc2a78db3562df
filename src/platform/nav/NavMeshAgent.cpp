/*
 * Keeps the agent as a point in a Detour path corridor and answers steering questions from it.
 * Place puts the point on the mesh, Plan fills the corridor with polygons towards the destination,
 * and later moves slide the point along the surface. Polygon references hold only for the mesh
 * build they came from, so generation_ records that build and Revalidate places and plans again
 * once NavWorld has a newer one. The corners and the remaining distance are a cache: moving or
 * planning clears cornersFresh_, and Refresh recomputes them when next asked.
 */
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavWorld.h"

namespace stalwyn::nav {

namespace {

// A route over more polygons than this is cut off. Its last polygon is then not the goal's, so
// Plan reports it as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 32;
/// A reported position this far (horizontally) from where the agent could slide to is a jump:
/// the agent is placed there anew.
constexpr float kJumpDistance = 0.5f;

Vector3 V(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : Component("NavMeshAgent"), corridor_(std::make_unique<dtPathCorridor>()) {
    // Plan's result buffer has the same limit, so setCorridor can take whatever findPath returned.
    corridor_->init(kMaxPathPolys);
}

// Defined here because the header only forward-declares dtPathCorridor, and unique_ptr needs the
// complete type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    // The result is ignored: an agent enabled away from the mesh stays unplaced, and
    // SetDestination tries again from the node's position.
    if (node() != nullptr) Place(node()->position());
}

void NavMeshAgent::OnDisable() {
    // Must come before placed_ is cleared, since ResetPath touches the corridor only while the
    // agent is placed.
    ResetPath();
    placed_ = false;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavWorld& world = NavWorld::Get();
    // A placement made on an earlier build does not count, even though placed_ is still set.
    return placed_ && world.mesh() != nullptr && generation_ == world.generation();
}

bool NavMeshAgent::Place(Vector3 position) {
    placed_ = false;
    cornersFresh_ = false;
    NavWorld& world = NavWorld::Get();
    if (!world.EnsureBuilt()) return false;
    // Read after EnsureBuilt, which raises the generation when it rebuilds.
    generation_ = world.generation();
    const dtQueryFilter& filter = world.Filter(areaMask);
    const float extents[3] = {NavWorld::kQueryExtentXZ, NavWorld::kQueryExtentY,
                              NavWorld::kQueryExtentXZ};
    dtPolyRef ref = 0;
    float nearest[3];
    world.query()->findNearestPoly(&position.x, extents, &filter, &ref, nearest);
    if (ref == 0) return false;
    corridor_->reset(ref, nearest);
    placed_ = true;
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    const bool had = hasPath_;
    if (!Place(position)) return false;
    if (node() != nullptr && updatePosition) node()->setPosition(V(corridor_->getPos()));
    hasPath_ = false;
    // Place shrank the corridor to one polygon, so the old route is gone; plan again to the same
    // destination from the new point. Warp succeeds even if no route is found.
    if (had) Plan();
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) return false;
    Revalidate();
    if (!isOnNavMesh() && !(node() != nullptr && Place(node()->position()))) return false;
    const Vector3 previous = destination_;
    // Plan reads destination_, so the target is stored first and the earlier one put back when
    // planning fails.
    destination_ = target;
    if (Plan()) return true;
    destination_ = previous;
    return false;
}

// Searches from the corridor's first polygon, so the agent must already be placed on the current
// mesh.
bool NavMeshAgent::Plan() {
    cornersFresh_ = false;
    NavWorld& world = NavWorld::Get();
    dtNavMeshQuery* q = world.query();
    const dtQueryFilter& filter = world.Filter(areaMask);
    const float extents[3] = {NavWorld::kQueryExtentXZ, NavWorld::kQueryExtentY,
                              NavWorld::kQueryExtentXZ};
    dtPolyRef endRef = 0;
    float end[3];
    q->findNearestPoly(&destination_.x, extents, &filter, &endRef, end);
    if (endRef == 0) return false;
    const dtPolyRef startRef = corridor_->getFirstPoly();
    float start[3];
    dtVcopy(start, corridor_->getPos());
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status =
        q->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    const bool complete = polys[count - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    // For a partial route the end point is pulled onto the last polygon reached, so that the
    // corridor's target lies inside the corridor.
    if (!complete) q->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    corridor_->setCorridor(end, polys, count);
    hasPath_ = true;
    isStopped = false;
    status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    cornersFresh_ = false;
    // Shrinks the corridor to the polygon underfoot; the agent keeps its position without a path.
    if (placed_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

void NavMeshAgent::Revalidate() {
    NavWorld& world = NavWorld::Get();
    world.EnsureBuilt();
    if (generation_ == world.generation()) return;
    // The polygons of the old mesh are gone: stand anew and plan again.
    const bool had = hasPath_;
    hasPath_ = false;
    // Of the old corridor only the coordinates are still usable; its polygon references belong to
    // the freed mesh.
    const Vector3 at = placed_ ? V(corridor_->getPos()) : (node() ? node()->position() : Vector3(0.0f));
    if (Place(at) && had && !Plan()) status_ = NavMeshPathStatus::PathInvalid;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (placed_) return V(corridor_->getPos());
    return node() != nullptr ? node()->position() : Vector3(0.0f);
}

void NavMeshAgent::setNextPosition(Vector3 position) {
    Revalidate();
    if (!placed_) return;
    NavWorld& world = NavWorld::Get();
    const dtQueryFilter& filter = world.Filter(areaMask);
    corridor_->movePosition(&position.x, world.query(), &filter);
    cornersFresh_ = false;
    const Vector3 at = V(corridor_->getPos());
    const float dx = at.x - position.x, dz = at.z - position.z;
    // Height is left out because the surface may lie above or below the reported point. Ending 0.4
    // away (0.16 against 0.25) keeps the slide; 0.6 away (0.36) places anew.
    if (dx * dx + dz * dz > kJumpDistance * kJumpDistance) {
        const bool had = hasPath_;
        if (Place(position) && had) Plan();
    }
}

void NavMeshAgent::Refresh() const {
    if (cornersFresh_) return;
    // Set before the early returns, so that the empty result of an agent without a path is cached
    // too.
    cornersFresh_ = true;
    corners_.corners.clear();
    remaining_ = 0.0f;
    corners_.status = status_;
    if (!hasPath_ || !placed_) return;
    NavWorld& world = NavWorld::Get();
    if (world.query() == nullptr) return;
    const dtQueryFilter& filter = world.Filter(areaMask);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int n = corridor_->findCorners(verts, flags, refs, kMaxCorners, world.query(), &filter);
    Vector3 last = V(corridor_->getPos());
    // findCorners leaves out the agent's own position. It is put first, and desiredVelocity relies
    // on that: corners[0] is the agent, corners[1] the next turn.
    corners_.corners.push_back(last);
    for (int i = 0; i < n; ++i) {
        const Vector3 c = V(&verts[3 * i]);
        remaining_ += glm::length(c - last);
        corners_.corners.push_back(c);
        last = c;
    }
    // More corners than one look-ahead holds: the rest counts at least as the straight line.
    if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END))
        remaining_ += glm::length(V(corridor_->getTarget()) - last);
    // Detour drops corners the agent is practically standing on; the target is added so that the
    // path still has two ends.
    if (n == 0) corners_.corners.push_back(V(corridor_->getTarget()));
}

const NavMeshPath& NavMeshAgent::path() const {
    Refresh();
    return corners_;
}

float NavMeshAgent::remainingDistance() const {
    Refresh();
    return remaining_;
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (!hasPath_ || isStopped || !placed_) return Vector3(0.0f);
    Refresh();
    if (corners_.corners.size() < 2) return Vector3(0.0f);
    // At speed 3.5 and a deltaTime of 0.02 a step is 0.07 long, so the agent halts once 0.035 or
    // less remains.
    const float halfStep = 0.5f * speed * engine::Time::deltaTime();
    if (remaining_ <= stoppingDistance || remaining_ <= halfStep) return Vector3(0.0f);
    const Vector3 to = corners_.corners[1] - corners_.corners[0];
    const float length = glm::length(to);
    if (length <= 1e-5f) return Vector3(0.0f);
    return to / length * speed;
}

void NavMeshAgent::Update() {
    Revalidate();
    if (!updatePosition || node() == nullptr || !placed_) return;
    // The agent drives its node: no avoidance, straight at its desired velocity.
    const Vector3 v = desiredVelocity();
    // Stored before the return below, so a halted agent reports zero velocity.
    velocity_ = v;
    if (v == Vector3(0.0f)) return;
    NavWorld& world = NavWorld::Get();
    const dtQueryFilter& filter = world.Filter(areaMask);
    const Vector3 next = V(corridor_->getPos()) + v * engine::Time::deltaTime();
    corridor_->movePosition(&next.x, world.query(), &filter);
    cornersFresh_ = false;
    // Uses the corridor's position after the slide, not `next`, which may lie beyond the mesh
    // border.
    node()->setPosition(V(corridor_->getPos()) + Vector3(0.0f, baseOffset, 0.0f));
}

}  // namespace stalwyn::nav
