#include "platform/nav/NavMesh.h"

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
    int32_t nextId = 1;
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
    id = 0;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const std::shared_ptr<NavMeshData>& data,
                                            Vector3 position, Quaternion rotation) {
    if (!engine::IsAlive(data)) return {};
    Registry& r = R();
    const int32_t id = r.nextId++;
    r.instances.emplace(id, Placed{data, position, glm::normalize(rotation)});
    return NavMeshDataInstance{id};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    R().instances.erase(instance.id);
}

bool NavMesh::Contains(NavMeshDataInstance instance) {
    return instance.id != 0 && R().instances.count(instance.id) != 0;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation out;
    for (const auto& [id, placed] : R().instances) {
        if (!placed.data->IsAlive()) continue;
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
}

}  // namespace stalwyn::nav
