// Sequences from downloaded packages: a bad file is a std::runtime_error naming it, never a crash
// or another error; a sequence that reads has its outputs and a finite duration.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/TimelineJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stalwyn::engine::RegisterBuiltinTracks();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto timeline = stalwyn::engine::ReadTimeline(text, "fuzz.playable");
        FUZZ_CHECK(std::isfinite(timeline->duration()));
        FUZZ_CHECK(timeline->outputs().size() <= timeline->trackCount());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.playable"));
    }
    return 0;
}
