/*
 * Holds template loads open under a combined name key and reports the successful ones through a
 * single shared callback. PreLoadAsset issues the load and records its id; ClearPreLoadHandler and
 * ClearAll take entries out of the table before giving their ids back. The table and the callback
 * live in function-local statics, created on first use.
 */
#include "assets/templates/ResPreLoader.h"

#include <utility>

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn {

void ResPreLoader::Shutdown() {
    ClearAll();
    // The callback is static, so whatever it captured would otherwise live until static
    // destruction.
    Callback() = nullptr;
}

std::map<std::string, int64_t>& ResPreLoader::Cache() {
    static std::map<std::string, int64_t> assetsHandleCache;
    return assetsHandleCache;
}

ResPreLoader::LoadAssetCallBack& ResPreLoader::Callback() {
    static LoadAssetCallBack _luaCallBack;
    return _luaCallBack;
}

void ResPreLoader::SetLoadAssetCallback(LoadAssetCallBack callback) {
    Callback() = std::move(callback);
}

int64_t ResPreLoader::PreLoadAsset(const std::string& assetPackName, const std::string& assetName) {
    if (assetPackName.empty() || assetName.empty()) return -1;
    const std::string key = assetPackName + assetName;
    // A key already in the table is refused even while its first load is pending, so a second
    // request cannot overwrite the id held there.
    if (Cache().contains(key)) return -1;
    // Only loads that succeeded while their id is held come back here.
    const int64_t id = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        assetPackName, assetName,
        [](std::shared_ptr<pkg::TemplateAsset> templateAsset, int64_t handleId,
           const std::string& bundle, const std::string& name) {
            if (!templateAsset) {
                Log::LogErrorFormat(kTag,
                                    "ResPreLoader加载失败， assetPackName = {0}, atlasName = {1}",
                                    bundle, name);
                return;
            }
            // Looked up when the load completes, so a callback set after the request still
            // receives the result; with none set, the load is simply held.
            if (const auto& callback = Callback()) callback(handleId, bundle, name);
        });
    Cache()[key] = id;
    return id;
}

void ResPreLoader::ClearPreLoadHandler(int64_t id) {
    if (id <= 0) return;
    auto& cache = Cache();
    // The table is keyed by name, so finding an id takes a scan. The release below runs even when
    // no entry matches.
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second == id) {
            cache.erase(it);
            break;
        }
    }
    ResourceLoader::ReleaseAsset(id);
}

void ResPreLoader::ClearAll() {
    // Taken out first: a release must not find the table half cleared.
    auto cache = std::move(Cache());
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    Cache().clear();
    for (const auto& [key, id] : cache) ResourceLoader::ReleaseAsset(id);
}

void ResPreLoader::DestroyObject(const std::shared_ptr<engine::Node>& node) {
    if (engine::IsAlive(node)) engine::Object::Destroy(node);
}

}  // namespace stalwyn
