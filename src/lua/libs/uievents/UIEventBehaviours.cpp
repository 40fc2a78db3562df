/*
 * Finds or creates the drag and pointer listeners of a node and empties their callback slots. Both
 * Get functions share GetOrAdd, so they treat missing nodes and listeners alike.
 */
#include <stdexcept>

#include "lua/libs/uievents/UIDragEventBehaviour.h"
#include "lua/libs/uievents/UIPointEventBehaviour.h"
#include "platform/engine/Node.h"
#include "platform/eventsystem/EventSystem.h"

namespace stalwyn {
namespace {

template <class T>
std::shared_ptr<T> GetOrAdd(const std::shared_ptr<engine::Node>& node, const char* what) {
    // The node is tested first, so a bad one throws before an event system is brought up.
    if (!node || !node->IsAlive())
        throw std::invalid_argument(std::string(what) + ": the node is null or destroyed");
    // A listener is only heard with an event system in the scene.
    eventsystem::EventSystem::EnsureCurrent();
    // Reusing the listener keeps callbacks set earlier; a second one would split them over two
    // components.
    if (auto existing = node->GetComponent<T>()) return existing;
    return node->AddComponent<T>();
}

}  // namespace

std::shared_ptr<UIDragEventBehaviour> UIDragEventBehaviour::Get(
    const std::shared_ptr<engine::Node>& node) {
    return GetOrAdd<UIDragEventBehaviour>(node, "UIDragEventBehaviour.Get");
}

void UIDragEventBehaviour::RemoveAllEvents() {
    BeginDrag.Clear();
    Drag.Clear();
    EndDrag.Clear();
}

std::shared_ptr<UIPointEventBehaviour> UIPointEventBehaviour::Get(
    const std::shared_ptr<engine::Node>& node) {
    return GetOrAdd<UIPointEventBehaviour>(node, "UIPointEventBehaviour.Get");
}

void UIPointEventBehaviour::RemoveAllEvents() {
    PointerClick.Clear();
    PointerDown.Clear();
    PointerUp.Clear();
}

}  // namespace stalwyn
