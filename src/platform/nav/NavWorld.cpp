/*
 * Bakes the registered triangles and carves into a single Detour mesh and owns it together with
 * its query. Changes do not build anything themselves: a new NavMesh version or carvesDirty_ marks
 * the mesh as stale, and the next EnsureBuilt rebuilds it. Each rebuild raises generation_, which
 * tells holders of polygon references that theirs are void. Build runs the Recast stages in their
 * required order, from voxels through regions and contours to polygons, and a failure at any stage
 * leaves no mesh.
 */
#include "platform/nav/NavWorld.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/nav/NavMesh.h"

namespace stalwyn::nav {

namespace {

constexpr int kMaxQueryNodes = 4096;
constexpr int kVertsPerPoly = 6;

/// Owns the intermediate Recast results of one build.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Build returns early from many places, and this frees the parts on each of them. The finished
    // mesh does not need them, as dtCreateNavMeshData copies what it uses.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

}  // namespace

NavWorld& NavWorld::Get() {
    static NavWorld world;
    return world;
}

NavWorld::~NavWorld() {
    FreeMesh();
}

void NavWorld::FreeMesh() {
    // The query points into the mesh, so it goes first. Both calls accept null, and clearing the
    // pointers lets this run repeatedly.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

void NavWorld::Clear() {
    FreeMesh();
    carves_.clear();
    carvesDirty_ = false;
    // The all-ones value stands for "never built", so the next EnsureBuilt rebuilds even if the
    // registry's version has not changed.
    builtVersion_ = ~0ull;
    ++generation_;
}

void NavWorld::FillFilter(dtQueryFilter& filter, int areaMask) {
    // Polygon flags carry the area's bit (see Build), so the area mask is the flag filter.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    // Detour's polygon flags have 16 bits: AllAreas (-1) becomes 0xffff and admits areas 0 to 15,
    // while a mask of 1 admits area 0 alone.
    filter.setExcludeFlags(0);
}

// One shared filter is refilled on each call, so a returned reference follows the mask of the
// latest call; finish with it before asking for another.
const dtQueryFilter& NavWorld::Filter(int areaMask) {
    if (!filter_) filter_ = std::make_unique<dtQueryFilter>();
    FillFilter(*filter_, areaMask);
    return *filter_;
}

// Slot numbers are handles kept by callers, so removal leaves a hole instead of shifting the rest.
// With slots 0, 1 and 2 in use, removing 1 makes the next AddCarve return 1.
int NavWorld::AddCarve(const NavCarve& carve) {
    for (size_t i = 0; i < carves_.size(); ++i)
        if (!carves_[i]) {
            carves_[i] = std::make_unique<NavCarve>(carve);
            carvesDirty_ = true;
            return static_cast<int>(i);
        }
    carves_.push_back(std::make_unique<NavCarve>(carve));
    carvesDirty_ = true;
    return static_cast<int>(carves_.size() - 1);
}

void NavWorld::UpdateCarve(int slot, const NavCarve& carve) {
    if (slot < 0 || slot >= static_cast<int>(carves_.size()) || !carves_[slot]) return;
    *carves_[slot] = carve;
    carvesDirty_ = true;
}

void NavWorld::RemoveCarve(int slot) {
    if (slot < 0 || slot >= static_cast<int>(carves_.size()) || !carves_[slot]) return;
    carves_[slot].reset();
    carvesDirty_ = true;
}

bool NavWorld::EnsureBuilt() {
    if (builtVersion_ != NavMesh::version() || carvesDirty_) {
        // Noted before building, so a failed build is not repeated on each query but only after
        // the next change. The generation rises even then, because the old mesh is gone.
        builtVersion_ = NavMesh::version();
        carvesDirty_ = false;
        FreeMesh();
        ++generation_;
        if (!Build()) FreeMesh();
    }
    return mesh_ != nullptr;
}

bool NavWorld::Build() {
    const NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
    if (tri.indices.empty()) return false;

    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    std::vector<float> verts;
    verts.reserve(tri.vertices.size() * 3);
    for (const Vector3& v : tri.vertices) {
        // The bounds and the grid size come from all vertices, so one bad point spoils the whole
        // build.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            engine::Console::LogError("Navigation mesh: a vertex is not a finite point; no mesh built");
            return false;
        }
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    const float pad = 0.5f;
    float bmin[3] = {lo.x - pad, lo.y - 1.0f, lo.z - pad};
    float bmax[3] = {hi.x + pad, hi.y + settings.agentHeight, hi.z + pad};

    float cs = std::max(settings.cellSize, 0.01f);
    const double area = double(bmax[0] - bmin[0]) * double(bmax[2] - bmin[2]);
    // A world too large for kMaxCells gets coarser cells instead of more of them: with nine times
    // too many, the cell size triples.
    if (area / (double(cs) * cs) > kMaxCells) cs = static_cast<float>(std::sqrt(area / kMaxCells));
    const float ch = std::max(settings.cellHeight, 0.01f);

    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    // Headroom rounds up and climb rounds down, so the voxels never allow more than the settings
    // do. With ch 0.2, a height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));

    rcContext ctx(false);
    RecastParts parts;
    if (!rcCreateHeightfield(&ctx, *parts.solid, width, height, bmin, bmax, cs, ch)) return false;
    const int triangleCount = static_cast<int>(tri.indices.size() / 3);
    std::vector<unsigned char> areas(triangleCount, 0);
    // Triangles that are too steep or face downwards keep area 0, Recast's null area, so the
    // winding of the data matters.
    rcMarkWalkableTriangles(&ctx, settings.maxSlope, verts.data(),
                            static_cast<int>(tri.vertices.size()), tri.indices.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(tri.vertices.size()),
                              tri.indices.data(), areas.data(), triangleCount, *parts.solid,
                              walkableClimb))
        return false;
    // The data holds walkable surfaces already: ledges are not filtered away, so the border of a
    // flat floor stays walkable.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *parts.solid);
    if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *parts.solid,
                                   *parts.compact))
        return false;
    // Carving has to happen between the compact heightfield and the regions: cells set to the null
    // area join no region and so yield no polygon.
    for (const auto& carve : carves_) {
        if (!carve) continue;
        const float pos[3] = {carve->bottom.x, carve->bottom.y, carve->bottom.z};
        rcMarkCylinderArea(&ctx, pos, carve->radius, carve->height, RC_NULL_AREA, *parts.compact);
    }
    if (!rcBuildDistanceField(&ctx, *parts.compact)) return false;
    // Uses the distance field built just before. Isolated regions under 8 cells are dropped, and
    // those under 20 are merged into neighbours where possible.
    if (!rcBuildRegions(&ctx, *parts.compact, 0, 8, 20)) return false;
    // Recast takes the edge limit in cells: 12 world units at cs 0.25 are 48.
    const int maxEdge = static_cast<int>(12.0f / cs);
    if (!rcBuildContours(&ctx, *parts.compact, 1.3f, maxEdge, *parts.contours)) return false;
    if (!rcBuildPolyMesh(&ctx, *parts.contours, kVertsPerPoly, *parts.polys)) return false;
    if (!rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cs * 6.0f, ch, *parts.detail))
        return false;
    // No polygons are left when carves cover everything. Detour's vertex indices are 16 bits wide,
    // which sets the upper bound.
    if (parts.polys->npolys == 0 || parts.polys->nverts >= 0xffff) return false;

    // Area 0 is "Walkable"; the flags hold the area's bit for the area-mask filter.
    for (int i = 0; i < parts.polys->npolys; ++i) {
        // Recast's walkable area is 63, too large for the shift below, so it is mapped to 0 first;
        // its flag is then 1.
        if (parts.polys->areas[i] == RC_WALKABLE_AREA) parts.polys->areas[i] = 0;
        parts.polys->flags[i] = static_cast<unsigned short>(1u << parts.polys->areas[i]);
    }

    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = settings.agentHeight;
    // The walkable area was not eroded by an agent radius, so the mesh reaches right up to the
    // border of the floor.
    params.walkableRadius = 0.0f;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    // The polygon vertices are in cell units; Detour needs both sizes to turn them back into world
    // positions.
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    mesh_ = dtAllocNavMesh();
    if (mesh_ == nullptr || dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (mesh_ == nullptr) dtFree(data);
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    // On failure EnsureBuilt frees the mesh as well, so after it a non-null mesh comes with a
    // working query.
    return query_ != nullptr && dtStatusSucceed(query_->init(mesh_, kMaxQueryNodes));
}

}  // namespace stalwyn::nav
