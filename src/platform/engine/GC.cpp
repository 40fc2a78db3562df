/*
 * Keeps lists of collectors and finalisers on the engine's state and runs them on request.
 * Collectors can queue release work while Collect runs, and that work stays put until
 * WaitForPendingFinalizers drains it, so a full release takes both calls in that order. A
 * std::exception thrown by one callback is reported and the next one still runs.
 */
#include "platform/engine/GC.h"

#include <algorithm>

#include "platform/engine/EngineState.h"

namespace stalwyn::engine {

void GC::Collect() {
    auto& s = Engine::Get().state();
    // Iterates a copy, so a collector may add or remove collectors: one added now waits for the
    // next Collect, one removed now still runs in this pass.
    auto collectors = s.collectors;
    for (auto& [id, collect] : collectors) {
        try {
            collect();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    s.collections++;
}

void GC::WaitForPendingFinalizers() {
    auto& s = Engine::Get().state();
    // A finaliser may queue more; run until the queue stays empty.
    while (!s.finalizers.empty()) {
        // The batch is taken out before it runs, so a finaliser that queues another appends to the
        // member list, not to the vector being iterated.
        auto batch = std::move(s.finalizers);
        s.finalizers.clear();
        for (auto& f : batch) {
            try {
                f();
            } catch (const std::exception& e) {
                ReportException(e);
            }
        }
    }
}

GC::CollectorId GC::AddCollector(std::function<void()> collector) {
    auto& s = Engine::Get().state();
    s.collectors.emplace_back(s.nextCollectorId, std::move(collector));
    return s.nextCollectorId++;
}

void GC::RemoveCollector(CollectorId id) {
    std::erase_if(Engine::Get().state().collectors, [id](auto& p) { return p.first == id; });
}

void GC::QueueFinalizer(std::function<void()> finalizer) {
    Engine::Get().state().finalizers.push_back(std::move(finalizer));
}

int64_t GC::collectionCount() { return Engine::Get().state().collections; }

}  // namespace stalwyn::engine
