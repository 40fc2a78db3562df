#include "lua/RegisterLuaLua.h"

#include "assets/RegisterAssetsLua.h"
#include "lua/LuaAssetReader.h"
#include "lua/LuaManager.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterLuaLua() {
    RegisterAssetsLua();
    // The loader sits in this library, above the asset layer, so the asset layer cannot install
    // it when its manager comes up; this entry runs before any script does.
    LuaManager::SetAssetReader(&LuaAssetReader::Read);
    // AutoRelease's event property hands out DestroyEvent objects: that class goes first.
    for (lua::LuaState::Installer installer :
         {&InstallLuaManagerLua, &InstallDestroyEventLua, &InstallAutoReleaseLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
