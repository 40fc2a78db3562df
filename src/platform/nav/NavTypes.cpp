#include "platform/nav/NavTypes.h"

#include <mutex>

#include "platform/nav/NavMeshSurface.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::nav {

void RegisterNavTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<NavMeshSurface>("NavMeshSurface").Base<engine::Component>();
    });
}

}  // namespace stalwyn::nav
