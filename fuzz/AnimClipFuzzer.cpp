// Animation clips from downloaded packages: a bad file is a std::runtime_error naming it, never a
// crash or another error; a clip that reads writes out as text that reads back to the same clip.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto clip = stalwyn::engine::AnimationClip::Parse(text, "fuzz.anim");
        const std::string written = clip->ToJson();
        const auto again = stalwyn::engine::AnimationClip::Parse(written, "fuzz.anim");
        FUZZ_CHECK(again->ToJson() == written);
        FUZZ_CHECK(again->events().size() == clip->events().size());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.anim"));
    }
    return 0;
}
