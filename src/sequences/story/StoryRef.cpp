#include "sequences/story/StoryRef.h"

#include <algorithm>

namespace stalwyn {

const std::string& StoryActor::Key() {
    if (_key.empty()) _key = actorId + " - " + displayName;
    return _key;
}

std::string StoryRef::GetNextActorId() const {
    // Counting up from past the actor count ends within actors.size() + 1 steps.
    for (size_t n = actors.size() + 1;; ++n) {
        std::string id = "Actor" + std::to_string(n);
        const bool used = std::any_of(actors.begin(), actors.end(),
                                      [&](const StoryActor& actor) { return actor.actorId == id; });
        if (!used) return id;
    }
}

}  // namespace stalwyn
