#pragma once
// Engine-side asset bookkeeping: unloading assets nothing references any more.
//
// Asset owners (caches, the package manager) register a sweeper that drops what nobody holds;
// UnloadUnusedAssets runs every sweeper at the start of the next frame and then completes.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace stalwyn::engine {

class Resources {
public:
    using SweeperId = uint64_t;

    /// Starts an unload pass; several requests in one frame share one pass.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static SweeperId AddSweeper(std::function<void()> sweeper);
    static void RemoveSweeper(SweeperId id);
    /// Completed unload passes since start-up.
    static int64_t unloadPassCount();

    /// Runs a requested pass (the engine calls it once per frame).
    static void ProcessPendingUnload();
};

}  // namespace stalwyn::engine
