/*
 * Keeps one process-wide table of listeners by message class, plus an index from id to class so
 * that removal needs only the id. Sending copies the class's list of shared entries and calls them
 * in the order they were added.
 */
#include "platform/pkg/events/EventBus.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace stalwyn::pkg {

namespace {

struct Entry {
    EventBus::ListenerId id;
    EventBus::Listener listener;
    // Seen through every snapshot that shares the entry, so a removal takes effect in the middle
    // of a send.
    bool removed = false;
};

struct Bus {
    EventBus::ListenerId nextId = 1;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Entry>>> byType;
    std::unordered_map<EventBus::ListenerId, std::type_index> typeOf;
};

Bus& B() {
    // Built on first use, so static initialisers elsewhere can register listeners.
    static Bus bus;
    return bus;
}

}  // namespace

EventBus::ListenerId EventBus::AddListener(std::type_index messageType, Listener listener) {
    if (!listener) throw std::invalid_argument("EventBus::AddListener: null listener");
    auto& b = B();
    const ListenerId id = b.nextId++;
    b.byType[messageType].push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    b.typeOf.emplace(id, messageType);
    return id;
}

void EventBus::RemoveListener(ListenerId id) {
    auto& b = B();
    auto it = b.typeOf.find(id);
    if (it == b.typeOf.end()) return;
    auto& list = b.byType[it->second];
    for (auto& e : list)
        if (e->id == id) e->removed = true;  // a send in progress holds its own snapshot
    std::erase_if(list, [id](const auto& e) { return e->id == id; });
    b.typeOf.erase(it);
}

void EventBus::SendMessage(const IEventMessage& message) {
    auto& b = B();
    auto it = b.byType.find(std::type_index(typeid(message)));
    if (it == b.byType.end() || it->second.empty()) return;
    // With A, B and C listed, if A removes B and adds D, this send still calls C, skips B and
    // leaves D for the next one.
    const auto snapshot = it->second;
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        // The entry is shared, so a listener that removes itself stays callable until it returns.
        auto keep = e;
        keep->listener(message);
    }
}

size_t EventBus::ListenerCount(std::type_index messageType) {
    auto& b = B();
    auto it = b.byType.find(messageType);
    return it == b.byType.end() ? 0 : it->second.size();
}

void EventBus::Clear() {
    auto& b = B();
    for (auto& [type, list] : b.byType)
        for (auto& e : list) e->removed = true;
    // The id counter is not reset, so an id from before the clear cannot remove a later listener.
    b.byType.clear();
    b.typeOf.clear();
}

}  // namespace stalwyn::pkg
