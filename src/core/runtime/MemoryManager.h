#pragma once
// Script-driven memory clean-up: unloads assets nothing references (the default package's and
// the engine's) and runs full collections. Requests made while a clean-up is pending or running
// join it; every requester is called back when it ends.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace stalwyn::engine {
class Component;
class Node;
}  // namespace stalwyn::engine

namespace stalwyn {

using UnloadCompleteCallback = std::function<void()>;

class MemoryManager {
public:
    static void RequestUnloadUnusedAssets(UnloadCompleteCallback onComplete);
    static void RequestUnloadUnusedAssets();
    static void UnloadUnusedAssets();
    static void MemoryUnloadUnusedAssets();
    static void MemoryGC();
    static void StaticBatchingCombine(const std::shared_ptr<engine::Node>& node);
    static void ReleaseTargetTexture(const std::shared_ptr<engine::Node>& cameraNode);

    /// The component clean-up routines run on (the entry component); nullptr while none lives.
    using RoutineHostProvider = std::function<engine::Component*()>;
    static void SetRoutineHost(RoutineHostProvider provider);
    /// Starts the default asset package's unloading of unused assets; returns nullptr when there
    /// is no package manager or no default package.
    using PackageUnloader = std::function<std::shared_ptr<engine::AsyncOperation>(int loopCount)>;
    static void SetPackageUnloader(PackageUnloader unloader);

    static bool unloadRequested() { return s_unloadRequested; }

private:
    static bool s_unloadRequested;
    static std::vector<UnloadCompleteCallback> s_unloadCompleteCallbacks;
};

}  // namespace stalwyn
