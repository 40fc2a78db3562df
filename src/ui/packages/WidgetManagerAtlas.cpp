// The atlas map: image names to the package items that hold them.
#include <exception>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "core/log/Log.h"
#include "core/containers/SerializeDictionary_string_string.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/reflect/DataAssetJson.h"
#include "ui/WidgetManager.h"
#include "ui/packages/AssetLocation.h"

namespace stalwyn {

std::shared_ptr<SerializeDictionary_string_string> WidgetManager::atlasCfg;
WidgetManager::HandlePtr WidgetManager::_atlasMapHandle;

void WidgetManager::ResetAtlasMap() {
    // The map goes before its handle, because it can be the very object the handle loaded.
    atlasCfg.reset();
    if (_atlasMapHandle) _atlasMapHandle->Release();
    _atlasMapHandle.reset();
}

namespace {

constexpr const char* kAtlasFailedTag = "Load AtlasMap Failed";

/// The loaded asset as the map: a dictionary object, or a data-asset document of one.
std::shared_ptr<SerializeDictionary_string_string> AsAtlasMap(const pkg::AssetHandle& handle) {
    auto asset = handle.AssetObject();
    // Tries the asset itself as the map first, then its text as a document. Any other asset type,
    // a document of another type or a parse error gives null, which LoadAtlasMapAsync reports as
    // false.
    if (auto map = std::dynamic_pointer_cast<SerializeDictionary_string_string>(asset)) return map;
    auto text = std::dynamic_pointer_cast<pkg::TextAsset>(asset);
    if (!text) return nullptr;
    try {
        return std::dynamic_pointer_cast<SerializeDictionary_string_string>(
            reflect::DataAssetJson::Parse(text->text(), handle.location()));
    } catch (const std::exception& e) {
        Log::LogError(kAtlasFailedTag, e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<engine::AsyncOperation> WidgetManager::LoadAtlasMapAsync() {
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    AssetPackageManager* manager = AssetPackageManager::Instance();
    const std::string location = AssetLocationOf(kAtlasMapPath);
    std::shared_ptr<pkg::AssetHandle> handle = manager ? manager->LoadAssetAsync(location) : nullptr;
    // A missing manager and a missing asset end alike: the operation is completed with false
    // before it is returned, so a waiter is not left hanging.
    if (!handle) {
        Log::LogError(kAtlasFailedTag, "package Main has no asset '" + location + "'");
        done->SetResult(false);
        return done;
    }
    // Also stops on a handle that has become invalid, which might otherwise never report done.
    // Both lambdas hold the handle, so it outlives the wait.
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); }, [handle, done] {
        if (!handle->IsValid() || handle->Status() != pkg::OperationStatus::Succeed) {
            Log::LogError(kAtlasFailedTag, handle->LastError());
            done->SetResult(false);
            return;
        }
        // The handle is kept with the map until the UI layer stops; a second load replaces it.
        if (_atlasMapHandle && _atlasMapHandle != handle) _atlasMapHandle->Release();
        _atlasMapHandle = handle;
        // The handle is already stored here and stays held even if the asset is no map; atlasCfg
        // is then null and lookups find nothing.
        atlasCfg = AsAtlasMap(*handle);
        done->SetResult(atlasCfg != nullptr);
    });
    return done;
}

std::optional<std::string> WidgetManager::GetAtlasUrl(const std::string& name) {
    std::string value;
    // A map not loaded yet and an unknown name look the same to the caller: both are logged and
    // give nullopt.
    if (atlasCfg && atlasCfg->Dictionary.TryGetValue(name, value)) return value;
    Log::LogError("atlasCfg cannot Find Name:", name);
    return std::nullopt;
}

std::string WidgetManager::PackageNameOfItemUrl(std::string_view url) {
    const size_t start = url.find("//");
    if (start == std::string_view::npos) return {};
    const size_t end = url.find('/', start + 2);
    if (end == std::string_view::npos) return {};
    return std::string(url.substr(start + 2, end - start - 2));
}

}  // namespace stalwyn
