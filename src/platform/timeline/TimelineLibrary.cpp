/*
 * Plugs the timeline code into the engine: it describes PlayableDirector to the reflection layer,
 * installs the decoder that turns package bytes into a TimelineAsset, and publishes a Library
 * record. The record holds function pointers for type registration, the per-frame tick and
 * shutdown, so fetching it registers nothing by itself. Property writes of time and duration pass
 * through checks that throw before the director is touched.
 */
#include "platform/timeline/TimelineLibrary.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/pkg/handles/AssetLoad.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/DirectorRegistry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"

namespace stalwyn::engine {

namespace {

// Views the bytes as text without copying them, so they must stay alive for the whole call. The
// location becomes the file name in ReadTimeline's errors.
std::shared_ptr<Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return ReadTimeline(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

// A time or duration that is not a finite number would stop a playing director on its next
// frame: it is refused with the property's name, and the director is left as it was.
double Finite(double value, const char* name) {
    if (std::isfinite(value)) return value;
    // NaN is tested first because it also fails "value > 0" and would otherwise be reported as
    // "-inf".
    throw std::invalid_argument(std::string(name) + " must be a finite number, got " +
                                (std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf"));
}

// Reading "duration" calls duration(), while writing it sets only fallbackDuration.
void SetDuration(PlayableDirector& d, double seconds) { d.fallbackDuration = Finite(seconds, "duration"); }
void SetTime(PlayableDirector& d, double seconds) { d.setTime(Finite(seconds, "time")); }

}  // namespace

void RegisterTimelineTypes() {
    // The reflected class is built a single time however often this function is called. The track
    // kinds and the decoder sit outside the guard and are set again on each call, so a built-in
    // kind replaced under the same name may be put back.
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        reflect::Class<PlayableDirector>("PlayableDirector")
            .Base<Component>()
            .Property("duration", &PlayableDirector::duration, &SetDuration)
            .Field("playOnAwake", &PlayableDirector::playOnAwake)
            .Field("initialTime", &PlayableDirector::initialTime)
            .Field("playableAsset", &PlayableDirector::playableAssetLocation)
            .Property("time", &PlayableDirector::time, &SetTime)
            .Property("playableGraphValid", &PlayableDirector::playableGraphValid)
            .Method("Play", &PlayableDirector::Play)
            .Method("Pause", &PlayableDirector::Pause)
            .Method("Stop", &PlayableDirector::Stop);
    });
    RegisterBuiltinTracks();
    pkg::AssetLoad::SetTimelineDecoder(&Decode);
}

const Library& TimelineLibrary() {
    // Built on the first call and shared by later ones, so callers may keep the reference until
    // static destruction.
    static const Library library{
        .name = "timeline",
        .registerTypes = &RegisterTimelineTypes,
        .ticks = {{FramePhase::Timelines, &DirectorRegistry::TickAll, "sequence directors"}},
        .shutdown = &DirectorRegistry::Clear,
    };
    return library;
}

}  // namespace stalwyn::engine
