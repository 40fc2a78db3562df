// ObjectPoolManager for the scripts. A preload callback is a plain function receiving the array
// of instances (nil when the call made none); nil in its place means no callback. Keys must be
// texts: a nil key is the script's error, as the pools take no missing keys.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/pools/Bindings.h"
#include "assets/pools/ObjectPoolManager.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"

namespace stalwyn {

namespace {

using NodePtr = ObjectPoolManager::NodePtr;
using Names = std::vector<std::optional<std::string>>;

// A nil callback arrives here as an empty LuaFunction and leaves as an empty PreLoadCallback, not
// as a closure around nothing. Code further down that tests the callback before calling it, as
// AddAndCreateToPoolCountAsync does, therefore still sees that there is none.
ObjectPoolManager::PreLoadCallback ToCallback(lua::LuaFunction function) {
    if (!function) return {};
    // The closure owns the script function, so it stays callable when an asynchronous preload
    // finishes after the binding has returned.
    return [function = std::move(function)](const AsyncSceneNodePool::Instances* instances) {
        // The pointer is null when no instance was made, and the empty optional carries that to
        // the script as nil. Otherwise the array is copied, so the script's value does not depend
        // on how long the pool keeps its own.
        std::optional<AsyncSceneNodePool::Instances> array;
        if (instances) array = *instances;
        function.Call(array);
    };
}

// The manager overloads GetSceneNode, and a bare pointer to an overloaded function does not say
// which one is meant. Each overload therefore gets a wrapper with a name of its own, and so do the
// other overloaded calls below. The two forms differ in argument count: bundle, name and type
// here, path and type in the next.
NodePtr GetByName(std::string bundle, std::string name, SceneNodeType type) {
    return ObjectPoolManager::GetSceneNode(bundle, name, type);
}
NodePtr GetByPath(std::string assetPath, SceneNodeType type) {
    return ObjectPoolManager::GetSceneNode(assetPath, type);
}

void AddByName(std::string bundle, std::string name, SceneNodeType type) {
    ObjectPoolManager::AddToPool(bundle, name, type);
}
void AddByPath(std::string assetPath, SceneNodeType type) {
    ObjectPoolManager::AddToPool(assetPath, type);
}

void AddAsyncByName(std::string bundle, std::string name, int count, SceneNodeType type,
                    lua::LuaFunction callback) {
    ObjectPoolManager::AddToPoolAsync(bundle, name, count, type, ToCallback(std::move(callback)));
}
void AddAsyncByPath(std::string assetPath, int count, SceneNodeType type,
                    lua::LuaFunction callback) {
    ObjectPoolManager::AddToPoolAsync(assetPath, count, type, ToCallback(std::move(callback)));
}

void AddSyncByName(std::string bundle, std::string name, int count, SceneNodeType type,
                   lua::LuaFunction callback) {
    ObjectPoolManager::AddToPoolSync(bundle, name, count, type, ToCallback(std::move(callback)));
}
void AddSyncByPath(std::string assetPath, int count, SceneNodeType type,
                   lua::LuaFunction callback) {
    ObjectPoolManager::AddToPoolSync(assetPath, count, type, ToCallback(std::move(callback)));
}

// Exists by path only, and wraps the manager's call just to turn the script function into a
// PreLoadCallback.
void AddAndCreate(std::string assetPath, int needCount, SceneNodeType type,
                  lua::LuaFunction callback) {
    ObjectPoolManager::AddAndCreateToPoolCountAsync(assetPath, needCount, type,
                                                    ToCallback(std::move(callback)));
}

void ClearOneByName(std::string bundle, std::string name) {
    ObjectPoolManager::ClearOneSceneNodePool(bundle, name);
}
void ClearOneByPath(std::string assetPath) {
    ObjectPoolManager::ClearOneSceneNodePool(assetPath);
}

// Names keeps a nil entry as an empty optional, so the two lists stay aligned by index: with
// bundles {a, nil, c} and names {x, y, z}, c still pairs with z. The path version below takes
// plain strings and so has no place for a missing entry.
void ClearListByName(Names bundles, Names names) {
    ObjectPoolManager::ClearListSceneNodePool(bundles, names);
}
void ClearListByPath(std::vector<std::string> paths) {
    ObjectPoolManager::ClearListSceneNodePool(paths);
}

}  // namespace

void InstallObjectPoolManagerLua(lua_State* L) {
    // Where two wrappers share one script name, the form by bundle and name is listed before the
    // form by path. Functions with a single signature and no callback are bound straight from
    // ObjectPoolManager; a new overload of one of them would make its pointer ambiguous here and
    // call for wrappers as above.
    lua::LuaClass<ObjectPoolManager>(L, "ObjectPoolManager")
        .Function<&GetByName, &GetByPath>("GetSceneNode")
        .Function<&ObjectPoolManager::ReleaseSceneNode>("ReleaseSceneNode")
        .Function<&AddByName, &AddByPath>("AddToPool")
        .Function<&AddAsyncByName, &AddAsyncByPath>("AddToPoolAsync")
        .Function<&AddSyncByName, &AddSyncByPath>("AddToPoolSync")
        .Function<&AddAndCreate>("AddAndCreateToPoolCountAsync")
        .Function<&ObjectPoolManager::RemoveToPoolAsync>("RemoveToPoolAsync")
        .Function<&ObjectPoolManager::ClearAllSceneNodePool>("ClearAllSceneNodePool")
        .Function<&ClearOneByName, &ClearOneByPath>("ClearOneSceneNodePool")
        .Function<&ClearListByName, &ClearListByPath>("ClearListSceneNodePool")
        .Function<&ObjectPoolManager::ClearSceneNodePoolsCount>("ClearSceneNodePoolsCount");
}

}  // namespace stalwyn
