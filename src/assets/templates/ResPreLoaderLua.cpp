// Script binding of ResPreLoader. A nil name counts as an empty one, which the pre-loader
// refuses.
#include <optional>

#include "assets/templates/Bindings.h"
#include "assets/templates/ResPreLoader.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {
namespace {

int64_t PreLoadAsset(std::optional<std::string> bundle, std::optional<std::string> name) {
    return ResPreLoader::PreLoadAsset(bundle.value_or(""), name.value_or(""));
}

}  // namespace

void InstallResPreLoaderLua(lua_State* L) {
    lua::LuaClass<ResPreLoader>(L, "ResPreLoader")
        .Function<&ResPreLoader::SetLoadAssetCallback>("SetLoadAssetCallback")
        .Function<&PreLoadAsset>("PreLoadAsset")
        .Function<&ResPreLoader::ClearPreLoadHandler>("ClearPreLoadHandler")
        .Function<&ResPreLoader::ClearAll>("ClearAll")
        .Function<&ResPreLoader::DestroyObject>("DestroyObject");
}

}  // namespace stalwyn
