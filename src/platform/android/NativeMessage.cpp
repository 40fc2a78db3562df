/*
 * Looks up one live node by name and offers the message to its receiver components. The kept scene
 * is searched first, then the loaded scenes by index, stopping at the first match.
 */
#include "platform/android/NativeMessage.h"

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::android {
namespace {

engine::Node* FindByName(const std::vector<std::shared_ptr<engine::Node>>& nodes, const std::string& name) {
    for (const auto& node : nodes) {
        // Skipping a dead node skips its whole subtree too.
        if (!node || !node->IsAlive()) continue;
        if (node->name() == name) return node.get();
        if (auto* found = FindByName(node->children(), name)) return found;
    }
    return nullptr;
}

}  // namespace

bool SendNativeMessage(const std::string& nodeName, const std::string& method,
                       const std::string& message) {
    engine::Node* target = nullptr;
    if (auto* kept = engine::SceneManager::KeptScene()) target = FindByName(kept->rootNodes(), nodeName);
    for (int i = 0; !target && i < engine::SceneManager::sceneCount(); ++i)
        if (auto* scene = engine::SceneManager::GetSceneAt(i)) target = FindByName(scene->rootNodes(), nodeName);
    // Only the first match counts: if it has no receiver, a later node of the same name is not
    // tried.
    if (!target) return false;
    // One taker does not end the loop; an exception does.
    bool taken = false;
    // A snapshot: a receiver may add or remove components while it handles the message.
    for (const auto& receiver : target->GetComponents<NativeMessageReceiver>())
        if (receiver->IsAlive() && receiver->OnNativeMessage(method, message)) taken = true;
    return taken;
}

}  // namespace stalwyn::android
