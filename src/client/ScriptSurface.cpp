#include "client/ScriptSurface.h"

#include "client/ClientModules.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/text/RegisterTextLua.h"

namespace stalwyn {

void RegisterScriptSurface() {
    reflect::EnsureRegistered();
    physics::RegisterPhysicsTypes();
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    RegisterUiTextLua();
    for (const Module* module : ClientModules()) RegisterModuleSurface(*module);
}

}  // namespace stalwyn
