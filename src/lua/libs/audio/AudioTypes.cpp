#include "lua/libs/audio/AudioTypes.h"

#include <mutex>

#include "lua/libs/audio/AudioManager.h"
#include "lua/libs/audio/StalwynAudioSource.h"
#include "platform/media/MediaTypes.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

void RegisterAudioTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        media::RegisterMediaTypes();
        // Content places these on nodes (the audio component on the persistent sound node).
        RegisterAudioManagerTypes();
        reflect::Class<StalwynAudioSource>("StalwynAudioSource").Base<engine::Component>();
    });
}

}  // namespace stalwyn
