// Script binding of TemplateAssetHandler: the scripts hold it to cancel a pending instancing.
#include "assets/templates/Bindings.h"
#include "assets/templates/TemplateAssetHandler.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

void InstallTemplateAssetHandlerLua(lua_State* L) {
    lua::LuaSharedClass<TemplateAssetHandler>(L, "TemplateAssetHandler")
        .Method<&TemplateAssetHandler::Release>("Release")
        .Field<&TemplateAssetHandler::assetHandle>("assetHandle", true)
        .Field<&TemplateAssetHandler::canceled>("canceled", true);
}

}  // namespace stalwyn
