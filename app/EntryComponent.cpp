/*
 * Searches a scene's roots in order for a StartGame component and registers it as routine host;
 * without one, the hosts stay unchanged.
 */
#include "EntryComponent.h"

#include "assets/patch/PatchOperation.h"
#include "core/runtime/MemoryManager.h"
#include "platform/engine/Node.h"

namespace stalwyn {

std::shared_ptr<StartGame> AdoptEntryComponent(const engine::Scene& scene) {
    std::shared_ptr<StartGame> entry;
    for (const auto& root : scene.rootNodes()) {
        entry = root->GetComponentInChildren<StartGame>(true);
        if (entry) break;
    }
    if (!entry) return nullptr;
    // A weak capture keeps these callbacks from owning the component; they yield null once it is
    // destroyed.
    std::weak_ptr<StartGame> weak = entry;
    auto routineHost = [weak]() -> engine::Component* { return weak.lock().get(); };
    MemoryManager::SetRoutineHost(routineHost);
    PatchOperation::SetRoutineHost(routineHost);
    return entry;
}

}  // namespace stalwyn
