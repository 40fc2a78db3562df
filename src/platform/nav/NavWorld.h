#pragma once
// The walkable world as Detour sees it: the navigation mesh built by Recast from every registered
// navigation-mesh data instance (NavMesh) with the carving obstacles cut out, and the query
// object the agents and the static queries share.
//
// The mesh is rebuilt lazily: the first query after a registration or a carving obstacle changed
// builds it again, so a frame that adds ten surfaces builds once. Each build gets a new
// generation number; agents holding polygons of an older one plan again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace stalwyn::nav {

/// How Recast samples the walkable triangles, in metres.
struct NavBuildSettings {
    float cellSize = 0.2f;     // grows for very large worlds, see kMaxCells
    float cellHeight = 0.1f;
    float agentHeight = 2.0f;  // free height above a walkable cell
    float agentClimb = 0.4f;   // highest step between neighbouring cells
    float maxSlope = 60.0f;    // degrees
};

/// A carved cylinder (obstacles cut holes where agents cannot walk).
struct NavCarve {
    Vector3 bottom{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

class NavWorld {
public:
    /// Cell counts above this make the build use larger cells (bounds memory and time).
    static constexpr double kMaxCells = 4.0e6;
    /// Half extents of the box in which a point counts as on the mesh for agents and paths.
    static constexpr float kQueryExtentXZ = 1.0f;
    static constexpr float kQueryExtentY = 2.0f;

    static NavWorld& Get();

    /// Brings the mesh up to date when something changed; false when there is no walkable mesh.
    bool EnsureBuilt();
    uint64_t generation() const { return generation_; }

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    /// A filter letting through the areas of `areaMask`.
    static void FillFilter(dtQueryFilter& filter, int areaMask);
    /// The world's one filter, set to let through the areas of `areaMask`: saves building one
    /// per query. Valid until the next call.
    const dtQueryFilter& Filter(int areaMask);

    /// Carving obstacles: each one keeps a slot while it carves.
    int AddCarve(const NavCarve& carve);
    void UpdateCarve(int slot, const NavCarve& carve);
    void RemoveCarve(int slot);

    NavBuildSettings settings;

    /// Frees the built mesh and forgets the carves (engine reset).
    void Clear();
    ~NavWorld();

private:
    NavWorld() = default;
    bool Build();
    void FreeMesh();

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    uint64_t generation_ = 0;
    uint64_t builtVersion_ = ~0ull;  // NavMesh registration version of the current build
    bool carvesDirty_ = false;
    std::vector<std::unique_ptr<NavCarve>> carves_;
};

}  // namespace stalwyn::nav
