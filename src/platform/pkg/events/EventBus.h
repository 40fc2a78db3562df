#pragma once
// The package system's event bus: typed messages, synchronous delivery.
//
//   auto id = EventBus::AddListener<StepChanged>([](const IEventMessage& m) { ... });
//   EventBus::SendMessage(StepChanged{"..."});   // every StepChanged listener has run here
//
// SendMessage calls every listener of the message's class on the sender's thread before it
// returns. Listeners may send further messages and add or remove listeners while a send runs:
// a send works on the list as it stood when it began, and skips listeners removed meanwhile.
// A listener's exception reaches the sender. Main thread only.
#include <cstdint>
#include <functional>
#include <typeindex>

#include "platform/pkg/events/EventMessage.h"

namespace stalwyn::pkg {

class EventBus {
public:
    using Listener = std::function<void(const IEventMessage&)>;
    using ListenerId = uint64_t;

    template <class T>
    static ListenerId AddListener(Listener listener) {
        return AddListener(std::type_index(typeid(T)), std::move(listener));
    }
    /// Returns the listener's id (never 0). A null listener is refused with std::invalid_argument.
    static ListenerId AddListener(std::type_index messageType, Listener listener);
    /// Unknown ids are ignored.
    static void RemoveListener(ListenerId id);
    static void SendMessage(const IEventMessage& message);

    static size_t ListenerCount(std::type_index messageType);
    template <class T>
    static size_t ListenerCount() {
        return ListenerCount(std::type_index(typeid(T)));
    }
    /// Drops every listener (tests and PackageSystem::Destroy).
    static void Clear();
};

}  // namespace stalwyn::pkg
