#pragma once
// The cache of animation clips loaded by asset path. Every request that hands a clip out takes
// one reference on its path and every holder gives it back by path; entries at zero stay loaded
// until ClearUnused releases their handles. Asynchronous requests for one path share one load,
// and a synchronous request for a path that is loading finishes that load and joins it. A path
// given back more often than taken stays at zero and is reported once. Main thread only; the
// state lives from the first request until Shutdown.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn::TavroAnim {

class TavroAnimationClipCache {
public:
    using ClipPtr = std::shared_ptr<engine::AnimationClip>;
    using Completion = std::function<void(const ClipPtr&)>;

    struct ClipRef {
        ClipPtr clip;
        int refCount = 0;
        std::shared_ptr<pkg::AssetHandle> handle;
        std::string path;
    };

    static ClipPtr GetClip(const std::string& path);
    /// Calls `done` with the clip (one reference taken) or null: at once for a cached path or a
    /// request that cannot load, otherwise when the load completes on the main thread.
    static void GetClipAsync(const std::string& path, Completion done);
    static void ReleaseClipRefByPath(const std::string& path);
    static void ClearUnused();
    static void DestroyClipRef(ClipRef* entry);
    static void DebugLogAll();

    /// The references on `path`, -1 when it is not cached.
    static int RefCount(const std::string& path);
    static bool IsLoading(const std::string& path);
    static size_t CachedCount();
    /// Releases every handle and forgets every entry and load (the character module's shutdown).
    static void Shutdown();
};

}  // namespace stalwyn::TavroAnim
