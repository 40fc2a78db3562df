/*
 * Registers the reflected engine types first, then runs the libraries' Lua registration entries in
 * a fixed sequence. It keeps no state and handles no lua_State itself. Repeating the whole
 * sequence is harmless only as long as each entry called here can be repeated.
 */
#include "lua/ScriptSurface.h"

#include "assets/RegisterAssetPoolLua.h"
#include "assets/RegisterAssetsLua.h"
#include "assets/RegisterNurvoFSHelperLua.h"
#include "assets/RegisterObjectPoolLua.h"
#include "assets/RegisterSceneLua.h"
#include "assets/RegisterSceneObjectLua.h"
#include "assets/RegisterTemplateLua.h"
#include "lua/RegisterLuaLua.h"
#include "patching/update/RegisterUpdateLua.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/text/RegisterTextLua.h"
#include "startup/RegisterStartupLua.h"
#include "ui/RegisterUiLua.h"
#include "ui/RegisterWidgetManagerFontsLua.h"

namespace stalwyn {

void RegisterScriptSurface() {
    reflect::EnsureRegistered();
    physics::RegisterPhysicsTypes();
    render::RegisterRenderTypes();
    nav::RegisterNavTypes();
    // Each library's entry registers its reflected types with its installers; start-up registers
    // the network classes, which register the core ones.
    RegisterStartupLua();
    RegisterAssetsLua();
    RegisterAssetPoolLua();
    RegisterObjectPoolLua();
    RegisterTemplateLua();
    RegisterSceneLua();
    RegisterSceneObjectLua();
    RegisterNurvoFSHelperLua();
    // This entry calls RegisterAssetsLua itself, so the asset installers are requested twice in a
    // single pass. It also sets the module loader, which has to happen before a script loads
    // modules.
    RegisterLuaLua();
    RegisterUpdateLua();
    RegisterUiTextLua();
    RegisterLuaLibs();
    RegisterUiLua();
    RegisterWidgetManagerFontsLua();
}

}  // namespace stalwyn
