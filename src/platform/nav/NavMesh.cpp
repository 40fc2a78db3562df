/*
 * Keeps a process-wide registry of placed navigation meshes and answers point and path queries on
 * them. Adding or removing one placement edits the registry and raises its version. The queries
 * run on the Detour mesh held by NavWorld, so each calls EnsureBuilt first and gives up when that
 * returns false. CalculateTriangulation reads the registry directly instead.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavWorld.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <map>

namespace stalwyn::nav {

namespace {

struct Placed {
    std::shared_ptr<NavMeshData> data;
    Vector3 position;
    Quaternion rotation;
};

struct Registry {
    std::map<int32_t, Placed> instances;  // ids ascending: registration order
    // Ids start at 1 because 0 marks a handle to nothing. The counter is not reset by
    // RemoveAllNavMeshData, so an old handle cannot come to name a newer instance.
    int32_t nextId = 1;
    // Goes up with each change to the set of instances, so a reader can compare it with the value
    // it saw last.
    uint64_t version = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

bool NavMeshDataInstance::valid() const {
    return NavMesh::Contains(*this);
}

void NavMeshDataInstance::Remove() {
    NavMesh::RemoveNavMeshData(*this);
    // The registry was given a copy, so this handle clears its own id. Other copies keep theirs,
    // but Contains no longer finds it.
    id = 0;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const std::shared_ptr<NavMeshData>& data,
                                            Vector3 position, Quaternion rotation) {
    if (!engine::IsAlive(data)) return {};
    Registry& r = R();
    const int32_t id = r.nextId++;
    // Rotating a vertex assumes a unit quaternion; any other length would distort the placed mesh.
    r.instances.emplace(id, Placed{data, position, glm::normalize(rotation)});
    ++r.version;
    return NavMeshDataInstance{id};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    if (R().instances.erase(instance.id) != 0) ++R().version;
}

bool NavMesh::Contains(NavMeshDataInstance instance) {
    return instance.id != 0 && R().instances.count(instance.id) != 0;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation out;
    for (const auto& [id, placed] : R().instances) {
        if (!placed.data->IsAlive()) continue;
        // Indices count from 0 within each mesh, so they are shifted by the vertices already
        // written: after a mesh of 4 vertices, index 2 of the next becomes 6.
        const int base = static_cast<int>(out.vertices.size());
        for (const auto& v : placed.data->vertices())
            out.vertices.push_back(placed.position + placed.rotation * v);
        for (int i : placed.data->triangles()) out.indices.push_back(base + i);
    }
    return out;
}

int NavMesh::instanceCount() {
    return static_cast<int>(R().instances.size());
}

void NavMesh::RemoveAllNavMeshData() {
    R().instances.clear();
    ++R().version;
    NavWorld::Get().Clear();
}

uint64_t NavMesh::version() {
    return R().version;
}

int NavMesh::GetAreaFromName(const std::string& areaName) {
    static const char* const kNames[] = {"Walkable", "Not Walkable", "Jump"};
    // The position in the list is the area number, and a query's mask has one bit per area: "Jump"
    // is 2, so its bit is 1 << 2 = 4.
    for (int i = 0; i < 3; ++i)
        if (areaName == kNames[i]) return i;
    return -1;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavWorld& world = NavWorld::Get();
    // Written as a negated >= so that NaN is rejected too, since a comparison with NaN is false.
    // The hit was reset above, so a failed call leaves no old result in it.
    if (!(maxDistance >= 0.0f) || !world.EnsureBuilt()) return false;
    dtQueryFilter filter;
    NavWorld::FillFilter(filter, areaMask);
    // Detour's box search bounds the work; the sphere of maxDistance is tested after it.
    const float reach = std::min(maxDistance, 1.0e5f);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can succeed without finding a polygon, which shows as a ref of 0, so both checks are
    // needed.
    if (dtStatusFailed(world.query()->findNearestPoly(&source.x, extents, &filter, &ref, nearest)) ||
        ref == 0)
        return false;
    const Vector3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::length(point - source);
    // The box reaches further at its corners than the sphere: with maxDistance 1, a point 0.9 away
    // on two axes is in the box but about 1.27 away.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    world.mesh()->getPolyArea(ref, &area);
    hit.position = point;
    hit.distance = distance;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavWorld& world = NavWorld::Get();
    if (!world.EnsureBuilt()) return false;
    dtNavMeshQuery* q = world.query();
    dtQueryFilter filter;
    NavWorld::FillFilter(filter, areaMask);
    const float extents[3] = {NavWorld::kQueryExtentXZ, NavWorld::kQueryExtentY,
                              NavWorld::kQueryExtentXZ};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // Both refs start at 0, so the check after the two searches catches either end having no
    // polygon within the extents.
    q->findNearestPoly(&source.x, extents, &filter, &startRef, start);
    q->findNearestPoly(&target.x, extents, &filter, &endRef, end);
    if (startRef == 0 || endRef == 0) return false;

    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    const dtStatus status =
        q->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A route cut off at kMaxPolys does not end in endRef, so it counts as partial, as does one
    // whose target cannot be reached.
    const bool complete = polys[polyCount - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    // Moves the end onto the last polygon reached; otherwise the straight path would aim at a
    // point outside the corridor.
    if (!complete)
        q->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);

    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    q->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                        kMaxCorners);
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

}  // namespace stalwyn::nav
