/*
 * Holds the default and raw file packages and passes loads on to them, with one component acting
 * as the current instance. Awake claims that role, creates the download service and installs the
 * hooks for lower layers; Leave, reached from OnDestroy or the destructor, undoes all three.
 * InitSetDefaultPackage must run before the default package's loads, which otherwise log and
 * return null, while raw file loads throw if their package is unset.
 */
#include "assets/package/AssetPackageManager.h"

#include <mutex>
#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "core/ids/Common.h"
#include "core/log/Log.h"
#include "core/runtime/MemoryManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Routine.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/pkg/handles/TextAsset.h"
#include "assets/package/AssetLayerHooks.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "AssetPackageManager";

AssetPackageManager* s_instance = nullptr;

// The names carry a slash on both sides, so the caller can join them directly. Null marks a
// platform with no content folder.
const char* PlatformFolder(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android:
            return "/Android/";
        case engine::RuntimePlatform::IPhonePlayer:
            return "/iOS/";
        case engine::RuntimePlatform::WindowsPlayer:
            return "/Windows/";
        case engine::RuntimePlatform::OSXPlayer:
            return "/OSX/";
        default:
            return nullptr;
    }
}

// Loads a text, copies it out and releases the handle, so callers own nothing. The result is empty
// when the load gives no handle or the asset is not a text.
std::optional<std::string> ReadTextAsset(std::string_view location) {
    auto handle = ResourceLoader::LoadAssetSync(std::string(location));
    if (!handle) return std::nullopt;
    auto text = handle->GetAssetObject<pkg::TextAsset>();
    std::optional<std::string> result;
    if (text) result = text->text();
    // Released only after the text has been copied, since the asset may be unloaded once its
    // handle is gone.
    handle->Release();
    return result;
}

// Installed as a plain function without an object, so it looks up the instance at each call. Null
// means there is no initialised package and nothing to wait for.
std::shared_ptr<engine::AsyncOperation> UnloadDefaultPackage(int loopCount) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (!manager || !manager->defaultPackage ||
        manager->defaultPackage->initializeStatus() != pkg::OperationStatus::Succeed)
        return nullptr;
    return manager->defaultPackage->UnloadUnusedAssetsAsync(loopCount)->Task();
}

// Keeps the package and the operation in the coroutine frame, so that the outcome can still be
// read after the wait.
engine::Routine ClearCacheRoutine() {
    auto package = pkg::PackageSystem::GetPackage(AssetPackageManager::DefaultPackageName);
    if (!package) {
        engine::Console::LogError("Package Main does not exist");
        co_return;
    }
    auto op = package->ClearAllCacheFilesAsync();
    auto finished = op->Task();
    co_await finished;
    if (op->status() == pkg::OperationStatus::Succeed)
        engine::Console::Log("清理所有缓存资源文件成功！");
    else
        engine::Console::LogError(op->error());
}

}  // namespace

AssetPackageManager::AssetPackageManager() : Component("AssetPackageManager") {}

// Covers a component destroyed without OnDestroy. If OnDestroy has run, s_instance is already null
// and the teardown is not repeated.
AssetPackageManager::~AssetPackageManager() {
    if (s_instance == this) Leave();
}

AssetPackageManager* AssetPackageManager::Instance() {
    return s_instance;
}

// The first component to wake becomes the instance. A later one logs an error and gets no download
// service and no hooks, but is not destroyed here.
void AssetPackageManager::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        Log::LogError(kTag, "There is already an instance of AssetPackageManager!");
        return;
    }
    s_instance = this;
    _downloadService = std::make_unique<AssetPackageDownloadService>(*this);
    // The layers below the asset layer reach the packages only through these hooks, so they
    // live exactly as long as the instance does.
    MemoryManager::SetPackageUnloader(&UnloadDefaultPackage);
    Common::SetTextAssetReader(&ReadTextAsset);
}

// The comparison keeps a surplus component from tearing down the hooks of the real instance.
void AssetPackageManager::OnDestroy() {
    if (s_instance == this) Leave();
}

// The service goes first, so its running downloads are cancelled while Instance() still answers.
void AssetPackageManager::Leave() {
    _downloadService.reset();
    s_instance = nullptr;
    MemoryManager::SetPackageUnloader(nullptr);
    Common::SetTextAssetReader(nullptr);
}

// Null means a default package was already set; the existing one is not returned and the play mode
// stays as it was.
std::shared_ptr<pkg::Package> AssetPackageManager::InitSetDefaultPackage(
    const std::string& packageName, int playMode) {
    if (defaultPackage) return nullptr;
    pkg::PackageSystem::Initialize();
    auto package = pkg::PackageSystem::CreatePackage(packageName);
    pkg::PackageSystem::SetDefaultPackage(package);
    defaultPackage = package;
    PlayMode = playMode;
    return package;
}

void AssetPackageManager::FinishSetDefaultPackage() {}

// Joins the parts without adding a slash after the base: base "B" on Android with package "Main"
// and version "7" gives "B/Android/Main/7". An empty result means failure. A missing base is
// logged and reported as a milestone, an unsupported platform is not.
std::string AssetPackageManager::GetHostServerURL(const std::string& packageName,
                                                  const std::string& version) {
    const std::optional<std::string> base = AssetLayerHooks::ContentBaseUrl();
    if (!base || base->empty()) {
        AssetLayerHooks::Report(AssetMilestone::CdnUrlEmpty);
        Log::LogError(kTag, "Host server IP is not set!");
        return "";
    }
    const char* folder = PlatformFolder(engine::Application::platform());
    if (folder == nullptr) return "";
    return *base + folder + packageName + "/" + version;
}

// --- loads ---------------------------------------------------------------------------------------

namespace {

// The location serves only the log message, to show which load came too early.
bool HasPackage(const std::shared_ptr<pkg::Package>& package, const std::string& location) {
    if (package) return true;
    Log::LogError(kTag, "Default package is not initialized! location:" + location);
    return false;
}

// Unlike the default package's loads, a missing raw file package throws, so callers get no null to
// test for.
const std::shared_ptr<pkg::Package>& RawPackage(const std::shared_ptr<pkg::Package>& package) {
    if (!package) throw std::logic_error("AssetPackageManager: rawFilesPackage is not set");
    return package;
}

}  // namespace

std::shared_ptr<pkg::AssetHandle> AssetPackageManager::LoadAssetAsync(const std::string& location) {
    return HasPackage(defaultPackage, location) ? defaultPackage->LoadAssetAsync(location, 0)
                                                : nullptr;
}

std::shared_ptr<pkg::AssetHandle> AssetPackageManager::LoadAssetSync(const std::string& location) {
    return HasPackage(defaultPackage, location) ? defaultPackage->LoadAssetSync(location) : nullptr;
}

std::shared_ptr<pkg::RawFileHandle> AssetPackageManager::LoadRawFileSync(
    const std::string& location) {
    return RawPackage(rawFilesPackage)->LoadRawFileSync(location);
}

std::shared_ptr<pkg::RawFileHandle> AssetPackageManager::LoadRawFileAsync(
    const std::string& location) {
    return RawPackage(rawFilesPackage)->LoadRawFileAsync(location, 0);
}

std::shared_ptr<pkg::SceneHandle> AssetPackageManager::LoadSceneAsync(const std::string& location,
                                                                      engine::LoadSceneMode mode) {
    return HasPackage(defaultPackage, location)
               ? defaultPackage->LoadSceneAsync(location, mode, 100)
               : nullptr;
}

// Without a default package each location counts as invalid, and nothing is logged.
bool AssetPackageManager::CheckLocationValid(const std::string& location) const {
    return defaultPackage && defaultPackage->CheckLocationValid(location);
}

// Null when the package is missing or not yet initialised, so callers must test the result before
// waiting on it.
std::shared_ptr<pkg::PackageOperation> AssetPackageManager::UnloadUnusedAssetsAsync() {
    if (!defaultPackage || defaultPackage->initializeStatus() != pkg::OperationStatus::Succeed)
        return nullptr;
    return defaultPackage->UnloadUnusedAssetsAsync(10);
}

std::string AssetPackageManager::GetResVersion() {
    if (!defaultPackage) {
        Log::LogError(kTag, "Default package is not initialized!");
        return "";
    }
    return defaultPackage->GetPackageVersion();
}

// Without a default package the resource part is empty, so application version "1.2" shows as
// "版本号：1.2-".
std::string AssetPackageManager::GetShowVersion() {
    return "版本号：" + engine::Application::version() + "-" + GetResVersion();
}

// Does not wait for the clearing, whose result goes only to the console.
void AssetPackageManager::ClearAllCacheBundleFiles() {
    StartCoroutine(ClearCacheRoutine());
}

// The once flag lets several callers ask for the registration while the class is described a
// single time.
void AssetPackageManager::RegisterType() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::Class<AssetPackageManager>("AssetPackageManager")
            .Base<engine::Component>()
            .Field("hostServerIP", &AssetPackageManager::hostServerIP)
            .Field("resVersion", &AssetPackageManager::resVersion)
            .Field("checkinResult", &AssetPackageManager::checkinResult);
    });
}

}  // namespace stalwyn
