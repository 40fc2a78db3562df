/*
 * Keeps the list of enabled raycasters that the event system queries: OnEnable appends, OnDisable
 * removes, and All returns the usable ones.
 */
#include "platform/eventsystem/BaseRaycaster.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace stalwyn::eventsystem {
namespace {

// Weak entries: a raycaster destroyed without OnDisable (engine reset) simply drops out.
std::vector<std::weak_ptr<BaseRaycaster>>& Registry() {
    static std::vector<std::weak_ptr<BaseRaycaster>> registry;
    return registry;
}

}  // namespace

std::vector<std::shared_ptr<BaseRaycaster>> BaseRaycaster::All() {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& w) { return w.expired(); });
    std::vector<std::shared_ptr<BaseRaycaster>> out;
    // Handing out owning pointers keeps each raycaster alive while the caller loops, even if the
    // registry changes meanwhile.
    for (const auto& w : registry)
        if (auto r = w.lock(); r && r->isActiveAndEnabled()) out.push_back(std::move(r));
    return out;
}

void BaseRaycaster::OnEnable() {
    Registry().push_back(sharedAs<BaseRaycaster>());
}

void BaseRaycaster::OnDisable() {
    // Also drops expired entries; erase_if keeps the rest in enabling order.
    std::erase_if(Registry(), [this](const auto& w) {
        auto r = w.lock();
        return !r || r.get() == this;
    });
}

}  // namespace stalwyn::eventsystem
