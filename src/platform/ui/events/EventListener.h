#pragma once
// The listeners of one event type on one dispatcher, as the scripts and widgets hold them
// (`obj.onClick:Add(...)`). It does not keep its dispatcher alive.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/events/EventDispatcher.h"

namespace stalwyn::ui {

class EventListener {
public:
    EventListener(std::weak_ptr<EventDispatcher> owner, EventType type) : owner_(std::move(owner)), type_(type) {}

    const std::string& type() const { return type_.name(); }
    EventType typeId() const { return type_; }
    std::shared_ptr<EventDispatcher> owner() const { return owner_.lock(); }

    EventDispatcher::ListenerId Add(EventCallback1 callback, CallbackKey key = {});
    EventDispatcher::ListenerId Add(EventCallback0 callback, CallbackKey key = {});
    void Remove(EventDispatcher::ListenerId id);
    void Remove(const CallbackKey& key);
    EventDispatcher::ListenerId AddCapture(EventCallback1 callback, CallbackKey key = {});
    void RemoveCapture(const CallbackKey& key);
    /// Replaces every listener of this type by `callback` (none for an empty one).
    void Set(EventCallback1 callback, CallbackKey key = {});
    void Set(EventCallback0 callback, CallbackKey key = {});
    void Clear();
    bool isEmpty() const;
    bool isDispatching() const;
    /// Calls the listeners on the owner only; returns whether the default was prevented.
    bool Call(EventData data = {});
    /// Bubbles from the owner.
    bool BubbleCall(EventData data = {});

    /// Debounce of this event on its owner, in milliseconds (0: off).
    int32_t clickDelay() const;
    void setClickDelay(int32_t milliseconds);

private:
    std::weak_ptr<EventDispatcher> owner_;
    EventType type_;
};

}  // namespace stalwyn::ui
