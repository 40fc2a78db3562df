// Sequences from downloaded packages (with the kinds the rendering layer adds): a bad file is a std::runtime_error naming it, never a crash
// or another error; a sequence that reads has its outputs and a finite duration.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/tracks/GraphicsSetTrack.h"
#include "rendering/tracks/PostEffectTracks.h"
#include "rendering/tracks/SceneLightHideTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        stalwyn::engine::RegisterBuiltinTracks();
        stalwyn::rendering::RegisterPostEffectTracks();
        stalwyn::rendering::RegisterGraphicsSetTrack();
        stalwyn::rendering::RegisterSceneLightHideTrack();
        return true;
    }();
    (void)registered;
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
