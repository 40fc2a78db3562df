#include "platform/timeline/TimelineLibrary.h"

#include <mutex>

#include "platform/pkg/handles/AssetLoad.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/DirectorRegistry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"

namespace stalwyn::engine {

namespace {

std::shared_ptr<Object> Decode(const std::string& location, std::span<const uint8_t> bytes) {
    return ReadTimeline(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location);
}

void SetDuration(PlayableDirector& d, double seconds) { d.fallbackDuration = seconds; }

}  // namespace

void RegisterTimelineTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        reflect::Class<PlayableDirector>("PlayableDirector")
            .Base<Component>()
            .Property("duration", &PlayableDirector::duration, &SetDuration)
            .Field("playOnAwake", &PlayableDirector::playOnAwake)
            .Field("initialTime", &PlayableDirector::initialTime)
            .Field("playableAsset", &PlayableDirector::playableAssetLocation)
            .Property("time", &PlayableDirector::time, &PlayableDirector::setTime)
            .Property("playableGraphValid", &PlayableDirector::playableGraphValid)
            .Method("Play", &PlayableDirector::Play)
            .Method("Pause", &PlayableDirector::Pause)
            .Method("Stop", &PlayableDirector::Stop);
    });
    RegisterBuiltinTracks();
    pkg::AssetLoad::SetTimelineDecoder(&Decode);
}

const Library& TimelineLibrary() {
    static const Library library{
        .name = "timeline",
        .registerTypes = &RegisterTimelineTypes,
        .ticks = {{FramePhase::Timelines, &DirectorRegistry::TickAll, "sequence directors"}},
        .shutdown = &DirectorRegistry::Clear,
    };
    return library;
}

}  // namespace stalwyn::engine
