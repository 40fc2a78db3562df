#pragma once
// Data assets (data objects such as material animation descriptions) by asset path: each loaded
// asset is kept as a template, and takers get copies of it that they may change freely and give
// back for reuse, instead of cloning and destroying them all the time.
//
// The pool owns the templates, their load handles and the idle copies; a copy in use is lent
// until Release. Copies are made through the type registry, so a data class must be registered
// (with a factory) to be pooled.
//
// Loads complete also when they fail (with no template), so every caller hears back. Messages go
// to the engine console. Static; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn {

class DataAssetPool {
public:
    using AssetPtr = std::shared_ptr<engine::ScriptableObject>;
    using HandlePtr = std::shared_ptr<pkg::AssetHandle>;
    /// Completes with the template, or with null when there is none.
    using LoadOperation = engine::CompletionSource<AssetPtr>;
    using LoadCallback = std::function<void(AssetPtr asset)>;

    struct TemplateEntry {
        AssetPtr Template;
        HandlePtr Handle;  // may be null
        int32_t TemplateId = 0;
    };

    /// Done at once for an empty path (null) or a path whose template is alive (that template);
    /// otherwise loads the asset and registers it as the path's template.
    static std::shared_ptr<LoadOperation> LoadAssetAsync(const std::string& assetPath);
    /// The above, then `callback` with the template or null (when a callback is given).
    static std::shared_ptr<LoadOperation> LoadAssetAsync(const std::string& assetPath,
                                                         LoadCallback callback);
    /// A copy of the path's template (the last one given back first), named template name +
    /// " (PooledSO)"; null for an empty path or a path not loaded.
    static AssetPtr Get(const std::string& assetPath);
    /// Gives a copy back. Beyond the template's idle limit, or when the pool does not know it, the
    /// copy is destroyed. A copy already given back is ignored.
    static void Release(const AssetPtr& instance);
    /// maxCount > 0 limits the idle copies of the path's template; otherwise removes the limit.
    /// Ignored for a path that is not loaded.
    static void SetMaxByPath(const std::string& assetPath, int maxCount);
    /// Destroys the path's idle copies and forgets the path (and its limit).
    static void ClearByPath(const std::string& assetPath, bool releaseHandle = true);
    /// Destroys every idle copy and forgets everything. Handles kept loaded by releaseHandles =
    /// false are released by the next ClearAll that releases handles.
    static void ClearAll(bool releaseHandles = true);

    // --- internal steps
    // ---------------------------------------------------------------------------
    static void RegisterTemplateInternal(const std::string& assetPath, const AssetPtr& asset,
                                         const HandlePtr& handle);
    static AssetPtr GetByTemplateId(const AssetPtr& asset, int32_t templateId);
    static void ClearPoolByTemplateId(int32_t templateId);

    // --- state, for the owners' bookkeeping and tests
    // ---------------------------------------------
    /// The path's entry, or nullptr.
    static const TemplateEntry* Find(const std::string& assetPath);
    /// Idle copies of the template.
    static size_t IdleCount(int32_t templateId);
    /// Whether the pool knows the copy (idle or in use).
    static bool Knows(const engine::Object& instance);

private:
    static void Forget(int32_t instanceId);

    static std::unordered_map<std::string, TemplateEntry> s_PathToTemplate;
    static std::unordered_map<int32_t, std::vector<AssetPtr>> s_Pools;
    static std::unordered_map<int32_t, int32_t> s_InstanceToTemplateId;
    static std::unordered_map<int32_t, int32_t> s_MaxCount;
    // Which known copies are idle: a copy given back twice would otherwise sit on its stack
    // twice and go to two takers.
    static std::unordered_set<int32_t> s_Idle;
    static std::vector<HandlePtr> s_KeptHandles;
};

}  // namespace stalwyn
