#pragma once
// Listeners that belong together (one operation's, one screen's) and go away together. The group
// removes its listeners when it is destroyed, so a listener never outlives its owner.
#include <typeindex>
#include <vector>

#include "platform/pkg/events/EventBus.h"

namespace stalwyn::pkg {

class EventGroup {
public:
    EventGroup() = default;
    EventGroup(const EventGroup&) = delete;
    EventGroup& operator=(const EventGroup&) = delete;
    ~EventGroup() { RemoveAllListener(); }

    template <class T>
    void AddListener(EventBus::Listener listener) {
        ids_.push_back(EventBus::AddListener<T>(std::move(listener)));
    }
    void RemoveAllListener();
    size_t size() const { return ids_.size(); }

private:
    std::vector<EventBus::ListenerId> ids_;
};

}  // namespace stalwyn::pkg
