/*
 * Ties one registered mesh instance to a surface; AddData removes the earlier instance first, so a
 * surface never holds two.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/engine/Node.h"
#include "platform/nav/NavMesh.h"

namespace stalwyn::nav {

void NavMeshSurface::AddData() {
    RemoveData();
    if (!engine::IsAlive(navMeshData) || node() == nullptr) return;
    instance_ = NavMesh::AddNavMeshData(navMeshData, node()->position(), node()->rotation());
}

void NavMeshSurface::RemoveData() {
    instance_.Remove();
}

}  // namespace stalwyn::nav
