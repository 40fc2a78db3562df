// Skill sequences from downloaded packages: the skill track kinds' clip readers over untrusted
// files. A bad file is a std::runtime_error naming it, never a crash or another error; a sequence
// that reads has its outputs and a finite duration.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/MainLightControlTrack.h"
#include "sequences/skill/CameraRigOffsetTrack.h"
#include "sequences/skill/HideLayerTrack.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/MaterialAnimationTrack.h"
#include "sequences/skill/MaterialOverrideTrack.h"
#include "sequences/skill/UnitMotionTracks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stalwyn;
    static const bool registered = [] {
        engine::RegisterBuiltinTracks();
        ApplyHDModelClip::RegisterTrack();
        CharacterZMovementTrack::RegisterTrack();
        FightLengthTweenClip::RegisterTrack();
        CameraRigOffsetPlayableAsset::RegisterTrack();
        ImpulseSourceClip::RegisterTrack();
        HideLayerClip::RegisterTrack();
        MaterialAnimationClip::RegisterTrack();
        MaterialOverrideClip::RegisterTrack();
        rendering::MainLightControlClip::RegisterTrack();
        return true;
    }();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto timeline = engine::ReadTimeline(text, "fuzz.playable");
        FUZZ_CHECK(std::isfinite(timeline->duration()));
        FUZZ_CHECK(timeline->outputs().size() <= timeline->trackCount());
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.playable"));
    }
    return 0;
}
