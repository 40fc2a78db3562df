/*
 * Awake records each renderer under the node next to its sorting order, and later writes start
 * from that record, so adding 10 and then 3 to a base of 5 gives 15 and then 8.
 */
#include "rendering/quality/AddRenderOrder.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::rendering {

void AddRenderOrder::Awake() {
    // The two lists are filled in step; setAddValue pairs them by index, so an entry must never be
    // added to or removed from one alone.
    for (auto& renderer : node()->GetComponentsInChildren<render::Renderer>(false)) {
        _renderers.push_back(renderer);
        baseOrderList_.push_back(renderer->sortingOrder);
    }
}

void AddRenderOrder::setAddValue(int value) {
    addValue_ = value;
    for (size_t i = 0; i < _renderers.size(); ++i)
        if (auto r = _renderers[i].lock()) r->sortingOrder = baseOrderList_[i] + value;
}

void AddRenderOrder::AddOrder(const std::shared_ptr<engine::Node>& node, int value) {
    if (!node) return;
    auto component = node->GetComponent<AddRenderOrder>();
    if (!component) component = node->AddComponent<AddRenderOrder>();
    component->setAddValue(value);
}

void RegisterAddRenderOrderType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<AddRenderOrder>("AddRenderOrder").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
