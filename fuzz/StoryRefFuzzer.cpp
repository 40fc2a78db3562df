// Story descriptions from downloaded packages: a bad file is a std::runtime_error naming it,
// never a crash or another error; a story that reads stays within its bounds and holds each
// actor id once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefJson.h"

namespace {

bool Bounded(const stalwyn::Vector3& v) {
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::abs(c) > stalwyn::StoryRefJson::kMaxCoordinate) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::StoryRefJson;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto story = StoryRefJson::Parse(text, "fuzz.story");
        FUZZ_CHECK(!story->storyId.empty() && story->storyId.size() <= StoryRefJson::kMaxTextLength);
        FUZZ_CHECK(Bounded(story->rootPosition) && Bounded(story->rootRotation));
        FUZZ_CHECK(story->overlayActors.Count() <= static_cast<int>(StoryRefJson::kMaxPairs));
        FUZZ_CHECK(story->actors.size() <= StoryRefJson::kMaxActors);
        std::set<std::string> ids;
        for (const auto& actor : story->actors) {
            FUZZ_CHECK(!actor.actorId.empty() && actor.actorId.find('/') == std::string::npos);
            FUZZ_CHECK(ids.insert(actor.actorId).second);
            FUZZ_CHECK(Bounded(actor.scenePosition));
            FUZZ_CHECK(actor.attachedPoints.Count() <= static_cast<int>(StoryRefJson::kMaxPairs));
        }
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.story"));
    }
    return 0;
}
