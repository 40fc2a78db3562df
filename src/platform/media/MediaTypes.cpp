/*
 * Describes the audio classes to the reflection layer and hooks the sound decoder into package
 * loading, in a single step that runs once per process. Most entries are plain member pointers; a
 * lambda stands in where a value needs converting or an argument needs filling in.
 */
#include "platform/media/MediaTypes.h"

#include <mutex>

#include "platform/engine/Component.h"
#include "platform/media/AudioAssets.h"
#include "platform/media/AudioSource.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::media {

void RegisterMediaTypes() {
    static std::once_flag once;
    // Later calls return at once, and a call made from another thread during the first one waits
    // until it has finished. If the body throws, the flag stays unset and the next call runs it
    // again.
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        AudioAssets::Register();
        // loadState is exposed as its number, 0 to 3. Reading it does work: AudioClip::loadState()
        // takes over the result of a finished background decode, so polling this property is what
        // moves a clip from Loading to Loaded or Failed.
        reflect::Class<AudioClip>("AudioClip")
            .Base<engine::Object>()
            .Property("length", &AudioClip::length)
            .Property("frequency", &AudioClip::frequency)
            .Property("channels", &AudioClip::channels)
            .Property("samples", &AudioClip::samples)
            .Property("loadState",
                      [](AudioClip& c) { return static_cast<int>(c.loadState()); })
            .Method("LoadAudioData", &AudioClip::LoadAudioData)
            .Method("UnloadAudioData", &AudioClip::UnloadAudioData);
        // Writes go through the setters and so keep their clamping: a pitch of 5 is stored as 3.
        // PlayOneShot takes just the clip here, which leaves volumeScale at its default of 1.
        reflect::Class<AudioSource>("AudioSource")
            .Base<engine::Component>()
            .Property("clip", [](AudioSource& s) { return s.clip(); },
                      [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.setClip(std::move(c)); })
            .Field("loop", &AudioSource::loop)
            .Property("volume", &AudioSource::volume, &AudioSource::setVolume)
            .Property("priority", &AudioSource::priority, &AudioSource::setPriority)
            .Property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
            .Property("time", &AudioSource::time, &AudioSource::setTime)
            .Property("isPlaying", &AudioSource::isPlaying)
            .Method("Play", &AudioSource::Play)
            .Method("PlayOneShot",
                    [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.PlayOneShot(std::move(c)); })
            .Method("Stop", &AudioSource::Stop)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause);
        // These are static properties because the values belong to the class: one write affects
        // all sources, whichever listener exists.
        reflect::Class<AudioListener>("AudioListener")
            .Base<engine::Component>()
            .StaticProperty("volume", &AudioListener::volume, &AudioListener::setVolume)
            .StaticProperty("pause", &AudioListener::pause, &AudioListener::setPause);
    });
}

}  // namespace stalwyn::media
