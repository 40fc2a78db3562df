#include "lua/ScriptSurface.h"

#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

void RegisterScriptSurface() {
    reflect::EnsureRegistered();
    physics::RegisterPhysicsTypes();
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    // Start-up registers the network classes, which register the core ones.
    RegisterStartupLua();
}

}  // namespace stalwyn
