// MaterialPool for the scripts. Preload callbacks are (table, function) pairs; a nil path is the
// empty path there (logged, callback still called), while Get, Clear and ClearCount refuse it as
// a script error, since the pool has no entry a missing path could name.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/pools/Bindings.h"
#include "assets/pools/MaterialPool.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn {

namespace {

MaterialPool::Callback ToCallback(lua::LuaCallback onComplete) {
    return lua::ToFunction<MaterialPool::Callback>(std::move(onComplete));
}

void PreloadAsync(std::optional<std::string> assetPath, lua::LuaCallback onComplete) {
    MaterialPool::PreloadAsync(assetPath.value_or(""), ToCallback(std::move(onComplete)));
}

void PreloadSync(std::optional<std::string> assetPath, lua::LuaCallback onComplete) {
    MaterialPool::PreloadSync(assetPath.value_or(""), ToCallback(std::move(onComplete)));
}

// A path -> count table; a key or value of another type is the caller's error.
void ClearPoolsCount(lua::LuaTable pathToCount) {
    std::vector<std::pair<std::string, int>> entries;
    lua_State* L = pathToCount.ref().state();
    if (L != nullptr) {
        pathToCount.ref().Push(L);
        const int table = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table) != 0) {
            std::string path = lua::LuaType<std::string>::Check(L, table + 1, 1);
            int count = lua::LuaType<int>::Check(L, table + 2, 1);
            entries.emplace_back(std::move(path), count);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    MaterialPool::ClearPoolsCount(entries);
}

}  // namespace

void InstallMaterialPoolLua(lua_State* L) {
    lua::LuaClass<MaterialPool>(L, "MaterialPool")
        .Function<&PreloadAsync>("PreloadAsync")
        .Function<&PreloadSync>("PreloadSync")
        .Function<&MaterialPool::Get>("Get")
        .Function<&MaterialPool::Return>("Return")
        .Function<&MaterialPool::Clear>("Clear")
        .Function<&MaterialPool::ClearAll>("ClearAll")
        .Function<&MaterialPool::ClearCount>("ClearCount")
        .Function<&ClearPoolsCount>("ClearPoolsCount");
}

}  // namespace stalwyn
