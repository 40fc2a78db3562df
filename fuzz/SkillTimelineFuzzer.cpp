// Skill and story sequences from downloaded packages: the skill track, marker and dialogue kinds
// (and the rendering layer's main-light, shadow-control and special-kind tracks) read under the
// same rule as every sequence file: a bad file is a std::runtime_error naming it, never a crash
// or another error; a sequence that reads has a finite duration and every marker of a kind
// carries its object.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/tracks/MainLightControlTrack.h"
#include "rendering/tracks/UnitSpecialKindTrack.h"
#include "rendering/tracks/ShadowControlTrack.h"
#include "sequences/skill/SkillTracks.h"

namespace {

void CheckMarkers(const stalwyn::engine::TrackAsset& track) {
    for (const auto& child : track.children()) CheckMarkers(*child);
    for (const auto& marker : track.markers) FUZZ_CHECK(marker.kind.empty() == (marker.asset == nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stalwyn::engine::RegisterBuiltinTracks();
    stalwyn::RegisterSkillTracks();
    stalwyn::rendering::MainLightControlClip::RegisterTrack();
    stalwyn::rendering::ShadowControlClip::RegisterTrack();
    stalwyn::rendering::UnitSpecialKindClip::RegisterTrack();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto timeline = stalwyn::engine::ReadTimeline(text, "fuzz.playable");
        FUZZ_CHECK(std::isfinite(timeline->duration()));
        FUZZ_CHECK(timeline->outputs().size() <= timeline->trackCount());
        for (const auto& track : timeline->tracks()) CheckMarkers(*track);
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.playable"));
    }
    return 0;
}
