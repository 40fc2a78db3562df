// Script binding of the bundle-and-name scene-node template loads.
#include "lua/libs/uievents/LoadFunctions.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn::lua {
namespace {

// A free function with by-value parameters stands between the script and the class, so the
// callback can be moved on instead of copied.
int64_t LoadSceneNodeAsync(std::string assetPackName, std::string assetName,
                           LoadFunctions::Callback callback) {
    return LoadFunctions::LoadSceneNodeAsync(assetPackName, assetName, std::move(callback));
}
void ReleaseAsset(int64_t id) {
    LoadFunctions::ReleaseAsset(id);
}

// Both entries are registered with Function, as they take no LoadFunctions object.
void Install(lua_State* L) {
    LuaClass<LoadFunctions>(L, "LoadFunctions")
        .Function<&LoadSceneNodeAsync>("LoadSceneNodeAsync")
        .Function<&ReleaseAsset>("ReleaseAsset");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// The binding's own Install has internal linkage, so this is the entry that other sources can
// call.
void InstallLoadFunctionsLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
