// DataAssetPool for the scripts: the callback form of LoadAssetAsync, with a (table, function)
// pair that receives the template or nil; omitted flags of the clears are true.
#include <optional>
#include <string>
#include <utility>

#include "assets/pools/Bindings.h"
#include "assets/pools/DataAssetPool.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

// A nil path becomes the empty path, which the pool answers at once with null, so a script that
// passed a callback still hears back. The operation the pool returns is dropped here, which leaves
// the callback as the script's way to learn the result.
void LoadAssetAsync(std::optional<std::string> assetPath, lua::LuaCallback callback) {
    DataAssetPool::LoadCallback onLoaded;
    // Wrapped only when a callback was given: a lambda around an empty one would make onLoaded
    // count as set, and the pool would call it.
    if (callback)
        onLoaded = [callback = std::move(callback)](DataAssetPool::AssetPtr asset) {
            callback.Raise(asset);
        };
    DataAssetPool::LoadAssetAsync(assetPath.value_or(""), std::move(onLoaded));
}

DataAssetPool::AssetPtr Get(std::optional<std::string> assetPath) {
    return DataAssetPool::Get(assetPath.value_or(""));
}

// A count of 0 or less lifts the limit, so passing 0 does not mean that no idle copies are kept.
void SetMaxByPath(std::optional<std::string> assetPath, int maxCount) {
    DataAssetPool::SetMaxByPath(assetPath.value_or(""), maxCount);
}

void ClearByPath(std::optional<std::string> assetPath, std::optional<bool> releaseHandle) {
    DataAssetPool::ClearByPath(assetPath.value_or(""), releaseHandle.value_or(true));
}

void ClearAll(std::optional<bool> releaseHandles) {
    DataAssetPool::ClearAll(releaseHandles.value_or(true));
}

}  // namespace

void InstallDataAssetPoolLua(lua_State* L) {
    lua::LuaClass<DataAssetPool>(L, "DataAssetPool")
        .Function<&LoadAssetAsync>("LoadAssetAsync")
        .Function<&Get>("Get")
        .Function<&DataAssetPool::Release>("Release")
        .Function<&SetMaxByPath>("SetMaxByPath")
        .Function<&ClearByPath>("ClearByPath")
        .Function<&ClearAll>("ClearAll");
}

}  // namespace stalwyn
