/*
 * Registers the navigation components and the navmesh decoder once per process. The engine types
 * go first because the components name engine::Component as their base, and call_once makes
 * concurrent callers wait until registration is done.
 */
#include "platform/nav/NavTypes.h"

#include <mutex>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::nav {

void RegisterNavTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<NavMeshSurface>("NavMeshSurface").Base<engine::Component>();
        reflect::Class<NavMeshAgent>("NavMeshAgent").Base<engine::Component>();
        reflect::Class<NavMeshObstacle>("NavMeshObstacle").Base<engine::Component>();
        NavMeshDataFile::Register();
    });
}

}  // namespace stalwyn::nav
