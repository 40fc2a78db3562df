// Script binding of WidgetManager's package references, atlas map and single images, and of the
// system loader (WidgetLoader.Register installs it as the toolkit's loader extension).
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/ui/UiLuaSupport.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"
#include "ui/packages/WidgetLoader.h"

namespace stalwyn {

namespace {

// A missing script function becomes an empty Callback and not a wrapper around nothing, so that
// the emptiness tests in WidgetManager still work. A given function is held by the closure for as
// long as the load keeps the callback.
WidgetManager::Callback ToCallback(lua::LuaFunction function) {
    if (!function) return {};
    return [function = std::move(function)] { function.Call(); };
}

void AddPackageRefAsync(std::string name, lua::LuaFunction callback) {
    WidgetManager::AddPackageRefAsync(name, ToCallback(std::move(callback)));
}
void ReducePackageRef(std::string name) { WidgetManager::ReducePackageRef(name); }
void AddPackageRef(std::string name) { WidgetManager::AddPackageRef(name); }
void RemovePackage(std::string name) { WidgetManager::RemovePackage(name); }
// Without a tag the report's first line stays bare, as for an empty one.
std::string Dump(std::optional<std::string> tag) { return WidgetManager::DumpUIAssetRefsForTest(tag.value_or("")); }
std::optional<int32_t> GetPackageRef(std::string name) { return WidgetManager::GetPackageRef(name); }
std::optional<std::string> GetAtlasUrl(std::string name) { return WidgetManager::GetAtlasUrl(name); }
void SetSingleImg(std::shared_ptr<ui::GLoader> loader, std::string path, lua::LuaFunction callback) {
    WidgetManager::SetSingleImg(loader, path, ToCallback(std::move(callback)));
}
// The path comes first here and the loader second, the reverse of SetSingleImg. Both follow the
// C++ methods they call.
void SetSingleImgWithCache(std::string path, std::shared_ptr<ui::GLoader> loader, lua::LuaFunction callback) {
    WidgetManager::SetSingleImgWithCache(path, loader, ToCallback(std::move(callback)));
}
// The loader is used without a test, so it must not be null.
void LoaderSetSingleImg(WidgetLoader* loader, std::string path, lua::LuaFunction callback) {
    loader->SetSingleImg(path, ToCallback(std::move(callback)));
}

}  // namespace

void InstallWidgetManagerPackagesLua(lua_State* L) {
    // Calls that take a script function go through the wrappers above. OnLateUpdate is bound
    // directly and the release timer advances only when it is called. ReleaseUnusedUIResources
    // runs a pass at once, without the delay and without the asset unload that follows a timed
    // pass.
    lua::LuaClass<WidgetManager>(L, "WidgetManager")
        .Function<&AddPackageRefAsync>("AddPackageRefAsync")
        .Function<&ReducePackageRef>("ReducePackageRef")
        .Function<&AddPackageRef>("AddPackageRef")
        .Function<&WidgetManager::OnLateUpdate>("OnLateUpdate")
        .Function<&WidgetManager::ReleaseUnusedUIResources>("ReleaseUnusedUIResources")
        .Function<&RemovePackage>("RemovePackage")
        .Function<&Dump>("DumpUIAssetRefsForTest")
        .Function<&GetPackageRef>("GetPackageRef")
        .Function<&GetAtlasUrl>("GetAtlasUrl")
        .Function<&SetSingleImg>("SetSingleImg")
        .Function<&SetSingleImgWithCache>("SetSingleImgWithCache")
        .Function<&WidgetManager::ClearSingleImgCache>("ClearSingleImgCache");
    // SetSingleImg works on an instance, which the wrapper receives as its first argument;
    // Register and Unregister are bound as plain functions.
    ui::lua_support::UiClass<WidgetLoader>(L, "WidgetLoader")
        .Base<ui::GLoader>()
        .Function<&WidgetLoader::Register>("Register")
        .Function<&WidgetLoader::Unregister>("Unregister")
        .Method<&LoaderSetSingleImg>("SetSingleImg");
}

}  // namespace stalwyn
