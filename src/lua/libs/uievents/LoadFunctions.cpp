/*
 * Passes template loads on to ResourceLoader and hands back its id, which ReleaseAsset later takes
 * to give up the load.
 */
#include "lua/libs/uievents/LoadFunctions.h"

#include "assets/package/ResourceLoader.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn {

int64_t LoadFunctions::LoadSceneNodeAsync(const std::string& assetPackName,
                                          const std::string& assetName, Callback callback) {
    return ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        assetPackName, assetName,
        [callback = std::move(callback)](std::shared_ptr<pkg::TemplateAsset> asset, int64_t id,
                                         const std::string& bundle, const std::string& name) {
            // The test lets a caller load without a callback; calling an empty std::function would
            // throw std::bad_function_call.
            if (callback) callback(std::move(asset), id, bundle, name);
        });
}

void LoadFunctions::ReleaseAsset(int64_t id) {
    ResourceLoader::ReleaseAsset(id);
}

}  // namespace stalwyn
