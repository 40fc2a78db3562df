// Script binding of the asset-package manager component and of the packages it hands out.
#include "assets/package/AssetPackageManager.h"
#include "assets/package/Bindings.h"

#include <tuple>
#include <type_traits>

#include "core/log/Log.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

using M = AssetPackageManager;

// Shares ownership instead of passing the raw pointer out, so the component's memory stays valid
// while a caller holds the result. Without an instance the result is null.
std::shared_ptr<M> GetInstance() {
    M* instance = M::Instance();
    return instance ? instance->sharedAs<M>() : nullptr;
}

using Service = AssetPackageDownloadService;

/// A method of the download service as a method of the component. On an inert component (no
/// service) the call is logged and answers InvalidParam, 0, or false with the text on the error
/// and finish callbacks (the last two parameters of every starting call).
template <auto Member>
struct Downloads;
// Matching on the member pointer's type recovers its result and parameter types, so Call has the
// member's own signature with the component in front. Only non-const member functions fit this
// pattern.
template <class R, class... A, R (Service::*Member)(A...)>
struct Downloads<Member> {
    static R Call(M* manager, A... args) {
        // Asked anew on every call, since an inert component has no service to forward to.
        if (Service* service = manager->downloadService())
            return (service->*Member)(std::forward<A>(args)...);
        const std::string text = "AssetPackageManager has no download service";
        Log::LogError("AssetPackageManager", text);
        // The result type picks the fallback: bool marks a call that starts a download and
        // therefore carries callbacks.
        if constexpr (std::is_same_v<R, bool>) {
            // A tuple of references lets the callbacks be picked by counting from the end without
            // copying an argument. With four parameters n is 4, so the error callback is element 3
            // and the finish callback element 2; a new bool method must keep that order.
            std::tuple<A&...> all(args...);
            constexpr size_t n = sizeof...(A);
            const Service::ErrorCallback& onError = std::get<n - 1>(all);
            const Service::FinishCallback& onFinish = std::get<n - 2>(all);
            // Both callbacks run inside the call, error first, before the caller sees false; an
            // empty one is skipped.
            if (onError) onError("", text);
            if (onFinish) onFinish(false, text);
            return false;
        } else if constexpr (std::is_same_v<R, Service::DownloadStatus>) {
            // Named explicitly because R{} would give whichever status has the value 0.
            return Service::DownloadStatus::InvalidParam;
        } else {
            return R{};
        }
    }
};

// Free functions taking the package as first argument serve as methods here, in the same way as
// Downloads::Call.
std::string PackageName(pkg::Package* p) {
    return p->packageName();
}
std::string PackageVersion(pkg::Package* p) {
    return p->GetPackageVersion();
}

// Registers the package type as well as the component, because InitSetDefaultPackage and the two
// package fields hand packages to the scripts.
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
        .Method<&Downloads<&Service::GetTagStatus>::Call>("GetTagDownloadStatus")
        .Method<&Downloads<&Service::GetTagDownloadSize>::Call>("GetTagDownloadSize")
        .Method<&Downloads<&Service::GetTagDownloadProgress>::Call>("GetTagDownloadProgress")
        .Method<&Downloads<&Service::DownloadTags>::Call>("DownloadTags")
        .Method<&Downloads<&Service::EnsureTagsDownloaded>::Call>("EnsureTagsDownloaded")
        .Method<&Downloads<&Service::GetBundleStatus>::Call>("GetBundleDownloadStatus")
        .Method<&Downloads<&Service::GetBundleDownloadSize>::Call>("GetBundleDownloadSize")
        .Method<&Downloads<&Service::GetBundleDownloadProgress>::Call>("GetBundleDownloadProgress")
        .Method<&Downloads<&Service::DownloadBundles>::Call>("DownloadBundles")
        .Method<&Downloads<&Service::EnsureBundlesDownloaded>::Call>("EnsureBundlesDownloaded")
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

// Gives the file-local Install external linkage; the classes are registered only in the state
// passed in.
void InstallAssetPackageManagerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
