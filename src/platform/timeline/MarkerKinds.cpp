/*
 * Holds the marker kinds in one map by name; Find shares ownership, so a kind replaced or
 * unregistered later stays valid for whoever still has it.
 */
#include "platform/timeline/MarkerKinds.h"

#include <map>

namespace stalwyn::engine {

namespace {

std::map<std::string, std::shared_ptr<const MarkerKind>, std::less<>>& Kinds() {
    static std::map<std::string, std::shared_ptr<const MarkerKind>, std::less<>> kinds;
    return kinds;
}

}  // namespace

std::shared_ptr<const MarkerKind> MarkerKinds::Find(std::string_view name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : it->second;
}

void MarkerKinds::Register(MarkerKind kind) {
    // Copied first, because the move below takes kind.name along.
    std::string name = kind.name;
    Kinds()[name] = std::make_shared<const MarkerKind>(std::move(kind));
}

void MarkerKinds::Unregister(std::string_view name) {
    auto it = Kinds().find(name);
    if (it != Kinds().end()) Kinds().erase(it);
}

}  // namespace stalwyn::engine
