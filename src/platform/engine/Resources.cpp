/*
 * Requests and sweepers live in the engine state: a request only creates a shared operation, and
 * the next ProcessPendingUnload runs the sweepers and completes it.
 */
#include "platform/engine/Resources.h"

#include <algorithm>

#include "platform/engine/EngineState.h"

namespace stalwyn::engine {

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto& s = Engine::Get().state();
    if (!s.pendingUnload) s.pendingUnload = std::make_shared<CompletionSource<bool>>();
    return s.pendingUnload;
}

Resources::SweeperId Resources::AddSweeper(std::function<void()> sweeper) {
    auto& s = Engine::Get().state();
    s.sweepers.emplace_back(s.nextSweeperId, std::move(sweeper));
    return s.nextSweeperId++;
}

void Resources::RemoveSweeper(SweeperId id) {
    std::erase_if(Engine::Get().state().sweepers, [id](auto& p) { return p.first == id; });
}

int64_t Resources::unloadPassCount() { return Engine::Get().state().unloadPasses; }

void Resources::ProcessPendingUnload() {
    auto& s = Engine::Get().state();
    // Taken out before the sweepers run, so a request made by a sweeper gets a new operation and
    // waits for the next call.
    auto op = std::move(s.pendingUnload);
    s.pendingUnload = nullptr;
    if (!op) return;
    auto sweepers = s.sweepers;  // a sweeper may remove itself
    for (auto& [id, sweep] : sweepers) {
        try {
            sweep();
        } catch (const std::exception& e) {
            ReportException(e);
        }
    }
    // Counted before completion, so whoever reacts to the result already sees this pass. Sweepers
    // that threw were reported and don't stop it.
    s.unloadPasses++;
    op->SetResult(true);
}

}  // namespace stalwyn::engine
