#pragma once
// Stand-in for the managed runtime's collector. Holders of deferred-release memory (pools of
// dropped objects, caches that trim on collection) register a collector; Collect runs them all.
#include <cstdint>
#include <functional>

namespace stalwyn::engine {

class GC {
public:
    using CollectorId = uint64_t;

    static void Collect();
    /// Runs release work queued by the collectors (finalisers) until none is left.
    static void WaitForPendingFinalizers();
    static CollectorId AddCollector(std::function<void()> collector);
    static void RemoveCollector(CollectorId id);
    /// Queues release work to run at the next WaitForPendingFinalizers.
    static void QueueFinalizer(std::function<void()> finalizer);
    static int64_t collectionCount();
};

}  // namespace stalwyn::engine
