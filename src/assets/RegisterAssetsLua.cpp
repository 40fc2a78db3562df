#include "assets/RegisterAssetsLua.h"

#include "platform/lua/LuaState.h"
#include "startup/RegisterStartupLua.h"

namespace stalwyn {

void RegisterAssetsLua() {
    RegisterStartupLua();
    // The facade registers the package handle classes the manager's members hand out.
    for (lua::LuaState::Installer installer :
         {&InstallResourceLoaderLua, &InstallAssetPackageManagerLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
