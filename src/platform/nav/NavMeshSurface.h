#pragma once
// A walkable surface on a node: while enabled, its navigation-mesh data (if any) is registered
// at the node's world position and rotation.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshDataInstance.h"

namespace stalwyn::nav {

class NavMeshSurface : public engine::Component {
public:
    NavMeshSurface() : Component("NavMeshSurface") {}

    std::shared_ptr<NavMeshData> navMeshData;

    /// Registers navMeshData at the node's pose, replacing an earlier registration.
    void AddData();
    /// Takes this surface's data out of the navigation system.
    void RemoveData();
    NavMeshDataInstance instance() const { return instance_; }

protected:
    void OnEnable() override { AddData(); }
    void OnDisable() override { RemoveData(); }

private:
    NavMeshDataInstance instance_;
};

}  // namespace stalwyn::nav
