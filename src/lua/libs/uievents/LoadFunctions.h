#pragma once
// The scripts' bundle-and-name loading of scene-node templates and its release.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace stalwyn::pkg {
class TemplateAsset;
}

namespace stalwyn {

class LoadFunctions {
public:
    using Callback = std::function<void(std::shared_ptr<pkg::TemplateAsset> asset, int64_t id,
                                        std::string assetPackName, std::string assetName)>;

    /// Starts the load; the callback gets the template, the id and the names once it succeeds
    /// while the id is held. The id is the caller's to release, whether the load succeeds or not.
    static int64_t LoadSceneNodeAsync(const std::string& assetPackName, const std::string& assetName,
                                      Callback callback);
    /// Releases the load of `id`; an unknown or released id is ignored.
    static void ReleaseAsset(int64_t id);
};

}  // namespace stalwyn
