#pragma once
// Loads a configured list of navigation-mesh data assets from the default package and registers
// each at the origin while the component is enabled; disabling takes them all out and lets the
// handles go, and enabling again loads the list again.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/nav/NavMeshDataInstance.h"
#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn {

class NavMeshRuntimeLoader : public engine::Component {
public:
    NavMeshRuntimeLoader() : Component("NavMeshRuntimeLoader") {}

    /// Set in the scene content; null and empty entries are skipped.
    std::vector<std::string> navMeshDataLocations;

    /// Held handles: every successful load's, and the one still loading.
    const std::vector<std::shared_ptr<pkg::AssetHandle>>& handles() const { return _handhelds; }
    const std::vector<nav::NavMeshDataInstance>& instances() const { return _instances; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadAll();

    std::vector<std::shared_ptr<pkg::AssetHandle>> _handhelds;
    std::vector<nav::NavMeshDataInstance> _instances;
};

void RegisterNavMeshRuntimeLoaderType();

}  // namespace stalwyn
