#pragma once
#include <exception>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"

namespace stalwyn::eventsystem {

namespace detail {
template <class H>
std::vector<H*> HandlersOn(const engine::Node& node) {
    std::vector<H*> out;
    for (const auto& c : node.GetComponents<engine::Component>())
        if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && c->isActiveAndEnabled())
            out.push_back(h);
    return out;
}
}  // namespace detail

template <class H>
std::shared_ptr<engine::Node> EventSystem::GetEventHandler(const std::shared_ptr<engine::Node>& node) {
    for (engine::Node* n = node.get(); n != nullptr; n = n->parent())
        if (n->IsAlive() && !detail::HandlersOn<H>(*n).empty())
            return std::static_pointer_cast<engine::Node>(n->shared_from_this());
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(const std::shared_ptr<engine::Node>& node, Fn&& fn) {
    if (!node || !node->IsAlive()) return false;
    // Components are held while they run: a handler may destroy its own node.
    std::vector<std::shared_ptr<engine::Component>> held;
    for (const auto& c : node->GetComponents<engine::Component>())
        if (dynamic_cast<H*>(c.get()) != nullptr && c->isActiveAndEnabled()) held.push_back(c);
    for (const auto& c : held) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<H*>(c.get()));
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
    return !held.empty();
}

}  // namespace stalwyn::eventsystem
