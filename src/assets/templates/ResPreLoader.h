#pragma once
// Templates warmed up for the scripts before a screen needs them: each preload holds a legacy id
// of the resource facade, keyed by bundle name + asset name, until the scripts clear it. The
// template is not instanced; holding the id keeps it loaded. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn {

class ResPreLoader {
public:
    using LoadAssetCallBack = std::function<void(int64_t handleId, const std::string& assetPack,
                                                 const std::string& assetName)>;

    static constexpr const char* kTag = "ResPreLoader";

    /// One callback for every finished preload; replaces the previous one.
    static void SetLoadAssetCallback(LoadAssetCallBack callback);
    /// The new legacy id; -1 for an empty name, or when bundle + name is preloaded already (the
    /// key has no separator, so "ab"+"c" and "a"+"bc" are the same preload).
    static int64_t PreLoadAsset(const std::string& assetPackName, const std::string& assetName);
    /// Releases `id` (ids of 0 or less are ignored) and forgets the first entry holding it.
    static void ClearPreLoadHandler(int64_t id);
    /// Releases every preload and forgets them all.
    static void ClearAll();
    static void DestroyObject(const std::shared_ptr<engine::Node>& node);

    static const std::map<std::string, int64_t>& assetsHandleCache() { return Cache(); }

    /// The client's shutdown: the cached loads given back, the callback forgotten.
    static void Shutdown();

private:
    static std::map<std::string, int64_t>& Cache();
    static LoadAssetCallBack& Callback();
};

}  // namespace stalwyn
