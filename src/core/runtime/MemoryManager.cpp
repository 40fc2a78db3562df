/*
 * Gathers clean-up requests into one coroutine on the host component: it waits a frame, runs the
 * package unloader and the engine's unload, collects, then calls the queued callbacks. The
 * callback list and the pending flag are statics, and the coroutine works on them by reference. A
 * request made while the flag is up only adds its callback. MemoryUnloadUnusedAssets, MemoryGC and
 * ReleaseTargetTexture bypass that queue and act at once.
 */
#include "core/runtime/MemoryManager.h"

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Component.h"
#include "platform/device/Console.h"
#include "platform/engine/GC.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/text/Format.h"

namespace stalwyn {

bool MemoryManager::s_unloadRequested = false;
std::vector<UnloadCompleteCallback> MemoryManager::s_unloadCompleteCallbacks;

namespace {

MemoryManager::RoutineHostProvider& HostProvider() {
    static MemoryManager::RoutineHostProvider provider;
    return provider;
}
MemoryManager::PackageUnloader& PackageUnloaderSlot() {
    static MemoryManager::PackageUnloader unloader;
    return unloader;
}

void FullCollection() {
    engine::GC::Collect();
    engine::GC::WaitForPendingFinalizers();
    engine::GC::Collect();
}

}  // namespace

void MemoryManager::SetRoutineHost(RoutineHostProvider provider) { HostProvider() = std::move(provider); }
void MemoryManager::SetPackageUnloader(PackageUnloader unloader) { PackageUnloaderSlot() = std::move(unloader); }

namespace {
// The list and the flag are private to MemoryManager, so they come in as references; being
// statics, they outlive each suspension.
engine::Routine CleanUp(std::vector<UnloadCompleteCallback>& callbacks, bool& requested) {
    // Requests made during the rest of this frame still join the pass.
    co_await engine::NextFrame{};
    if (auto& unloader = PackageUnloaderSlot()) {
        if (auto op = unloader(10)) co_await op;
    }
    co_await engine::Resources::UnloadUnusedAssets();
    FullCollection();
    // By position up to the current end: a callback that requests another clean-up lands in this
    // list and runs in this same pass.
    for (size_t i = 0; i < callbacks.size(); ++i) {
        // A copy, because the callback may append to the list, and a reallocation would destroy
        // the function while it runs.
        auto callback = callbacks[i];
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Console::LogError(text::Format("[MemoryManager] Unload complete callback error: {0}", e.what()));
        }
    }
    callbacks.clear();
    // Lowered last and with no suspension after the loop, so a request from a callback joins the
    // list instead of starting a second routine.
    requested = false;
}
}  // namespace

void MemoryManager::RequestUnloadUnusedAssets(UnloadCompleteCallback onComplete) {
    // Queued before the checks below, so a joining request is still called back; with no live host
    // the callback stays queued for the next pass that starts.
    if (onComplete) s_unloadCompleteCallbacks.push_back(std::move(onComplete));
    if (s_unloadRequested) return;
    engine::Component* host = HostProvider() ? HostProvider()() : nullptr;
    if (host == nullptr || !host->IsAlive()) return;
    s_unloadRequested = true;
    if (!host->StartCoroutine(CleanUp(s_unloadCompleteCallbacks, s_unloadRequested)).valid())
        s_unloadRequested = false;  // the host could not run routines (inactive node)
}

void MemoryManager::RequestUnloadUnusedAssets() { RequestUnloadUnusedAssets(nullptr); }

void MemoryManager::UnloadUnusedAssets() { RequestUnloadUnusedAssets(); }

void MemoryManager::MemoryUnloadUnusedAssets() {
    engine::Resources::UnloadUnusedAssets();
    FullCollection();
}

void MemoryManager::MemoryGC() { engine::GC::Collect(); }

void MemoryManager::StaticBatchingCombine(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    // The headless engine draws nothing, so there are no meshes to merge; marking the subtree
    // static is all batching changes that later code can observe.
    std::vector<engine::Node*> stack{node.get()};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        n->setStatic(true);
        for (auto& child : n->children()) stack.push_back(child.get());
    }
}

// The camera lets go of the texture before the unload, so its reference no longer counts there. A
// live node without a camera still triggers the unload.
void MemoryManager::ReleaseTargetTexture(const std::shared_ptr<engine::Node>& cameraNode) {
    if (!engine::IsAlive(cameraNode)) return;
    if (auto camera = cameraNode->GetComponent<engine::Camera>()) camera->targetTexture = nullptr;
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace stalwyn
