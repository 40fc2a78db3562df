/*
 * Passes both pool installers to LuaState::AddBinding, the material pool's before the data-asset
 * pool's.
 */
#include "assets/RegisterAssetPoolLua.h"

#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterAssetPoolLua() {
    for (lua::LuaState::Installer installer : {&InstallMaterialPoolLua, &InstallDataAssetPoolLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
