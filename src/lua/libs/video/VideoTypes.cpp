/*
 * Registers the video player and its controller with the reflection system, once per process.
 */
#include "lua/libs/video/VideoTypes.h"

#include <mutex>

#include "lua/libs/video/EngineVideoController.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/video/VideoPlayer.h"

namespace stalwyn {

void RegisterVideoTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished. Of the player's fields, only
    // isLooping is registered.
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<video::VideoPlayer>("VideoPlayer")
            .Base<engine::Component>()
            .Field("isLooping", &video::VideoPlayer::isLooping);
        reflect::Class<EngineVideoController>("EngineVideoController").Base<engine::Component>();
    });
}

}  // namespace stalwyn
