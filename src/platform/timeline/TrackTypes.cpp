/*
 * Keeps a process-wide table of track kinds by name, which sequence reading looks up and other
 * layers may extend or shrink; it takes no lock.
 */
#include "platform/timeline/TrackTypes.h"

#include <map>

#include "platform/engine/Node.h"

namespace stalwyn::engine {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
// The transparent std::less<> lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<const TrackType>, std::less<>>& Types() {
    static std::map<std::string, std::shared_ptr<const TrackType>, std::less<>> types;
    return types;
}

}  // namespace

// The shared pointer keeps a kind alive for its holder even after the kind is replaced or
// unregistered.
std::shared_ptr<const TrackType> TrackTypes::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

void TrackTypes::Register(TrackType type) {
    // The name is copied first because the right side of the assignment below is evaluated before
    // the subscript, when type has already been moved from.
    std::string name = type.name;
    Types()[name] = std::make_shared<const TrackType>(std::move(type));
}

void TrackTypes::Unregister(std::string_view name) {
    auto it = Types().find(name);
    if (it != Types().end()) Types().erase(it);
}

std::shared_ptr<Object> TrackTypes::NodeBinding(Node& node) { return node.shared(); }

}  // namespace stalwyn::engine
