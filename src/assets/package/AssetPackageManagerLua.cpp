// Script binding of the asset-package manager component and of the packages it hands out.
#include "assets/package/AssetPackageManager.h"
#include "assets/package/Bindings.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using M = AssetPackageManager;

std::shared_ptr<M> GetInstance() {
    M* instance = M::Instance();
    return instance ? instance->sharedAs<M>() : nullptr;
}

std::string PackageName(pkg::Package* p) {
    return p->packageName();
}
std::string PackageVersion(pkg::Package* p) {
    return p->GetPackageVersion();
}

void Install(lua_State* L) {
    LuaSharedClass<pkg::Package>(L, "Package")
        .Method<&PackageName>("GetPackageName")
        .Method<&PackageVersion>("GetPackageVersion");
    LuaClass<M>(L, "AssetPackageManager")
        .Base<engine::Component>()
        .Property<&GetInstance>("Instance")
        .Method<&M::InitSetDefaultPackage>("InitSetDefaultPackage")
        .Method<&M::FinishSetDefaultPackage>("FinishSetDefaultPackage")
        .Method<&M::GetHostServerURL>("GetHostServerURL")
        .Method<&M::LoadAssetAsync>("LoadAssetAsync")
        .Method<&M::LoadAssetSync>("LoadAssetSync")
        .Method<&M::LoadRawFileSync>("LoadRawFileSync")
        .Method<&M::LoadRawFileAsync>("LoadRawFileAsync")
        .Method<&M::LoadSceneAsync>("LoadSceneAsync")
        .Method<&M::CheckLocationValid>("CheckLocationValid")
        .Method<&M::UnloadUnusedAssetsAsync>("UnloadUnusedAssetsAsync")
        .Method<&M::GetResVersion>("GetResVersion")
        .Method<&M::GetShowVersion>("GetShowVersion")
        .Method<&M::ClearAllCacheBundleFiles>("ClearAllCacheBundleFiles")
        .Method<&M::GetTagDownloadStatus>("GetTagDownloadStatus")
        .Method<&M::GetTagDownloadSize>("GetTagDownloadSize")
        .Method<&M::GetTagDownloadProgress>("GetTagDownloadProgress")
        .Method<&M::DownloadTags>("DownloadTags")
        .Method<&M::EnsureTagsDownloaded>("EnsureTagsDownloaded")
        .Method<&M::GetBundleDownloadStatus>("GetBundleDownloadStatus")
        .Method<&M::GetBundleDownloadSize>("GetBundleDownloadSize")
        .Method<&M::GetBundleDownloadProgress>("GetBundleDownloadProgress")
        .Method<&M::DownloadBundles>("DownloadBundles")
        .Method<&M::EnsureBundlesDownloaded>("EnsureBundlesDownloaded")
        .Field<&M::defaultPackage>("defaultPackage")
        .Field<&M::rawFilesPackage>("rawFilesPackage")
        .Field<&M::PlayMode>("PlayMode")
        .Field<&M::hostServerIP>("hostServerIP")
        .Field<&M::resVersion>("resVersion")
        .Field<&M::checkinResult>("checkinResult");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallAssetPackageManagerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
