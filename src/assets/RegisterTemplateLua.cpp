/*
 * Registers the asset layer's script surface and the template types before adding the template and
 * pre-loader installers, so that what these bindings build on is registered ahead of them.
 */
#include "assets/RegisterTemplateLua.h"

#include "assets/RegisterAssetsLua.h"
#include "assets/TemplateTypes.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterTemplateLua() {
    RegisterAssetsLua();
    RegisterTemplateTypes();
    // The handler first: TemplateLoader's field hands it out.
    for (lua::LuaState::Installer installer :
         {&InstallTemplateAssetHandlerLua, &InstallTemplateLoaderLua,
          &InstallParticleTemplateLoaderLua, &InstallResPreLoaderLua, &InstallUIResPreLoaderLua,
          &InstallImageResPreLoaderLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
