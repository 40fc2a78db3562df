// MemoryManager for the scripts. The completion callback is a (table, function) pair; a script
// error in it reaches the clean-up routine as an exception, which logs it and goes on with the
// next callback.
#include "core/runtime/Bindings.h"
#include "core/runtime/MemoryManager.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

namespace {

// Without arguments the pair is empty: the request without a callback.
void RequestUnloadUnusedAssets(lua::LuaCallback onComplete) {
    if (!onComplete) {
        MemoryManager::RequestUnloadUnusedAssets();
        return;
    }
    MemoryManager::RequestUnloadUnusedAssets([onComplete] { onComplete.Raise(); });
}

}  // namespace

void InstallMemoryManagerLua(lua_State* L) {
    lua::LuaClass<MemoryManager>(L, "MemoryManager")
        .Function<&RequestUnloadUnusedAssets>("RequestUnloadUnusedAssets")
        .Function<&MemoryManager::UnloadUnusedAssets>("UnloadUnusedAssets")
        .Function<&MemoryManager::MemoryUnloadUnusedAssets>("MemoryUnloadUnusedAssets")
        .Function<&MemoryManager::MemoryGC>("MemoryGC")
        .Function<&MemoryManager::StaticBatchingCombine>("StaticBatchingCombine")
        .Function<&MemoryManager::ReleaseTargetTexture>("ReleaseTargetTexture");
}

}  // namespace stalwyn
