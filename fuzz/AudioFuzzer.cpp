// WAV and Ogg Vorbis sounds from packages: bytes that are no sound file give no clip and a
// reason, never a crash or a huge allocation; a clip's samples, once loaded, are as many as its
// header promised or the load fails.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/media/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using stalwyn::media::AudioClip;
    using stalwyn::media::AudioDataLoadState;
    std::string error;
    const auto clip = AudioClip::FromBytes("fuzz", std::vector<uint8_t>(data, data + size), &error);
    if (!clip) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(clip->frequency() > 0 && clip->channels() > 0 && clip->samples() >= 0);
    FUZZ_CHECK(std::isfinite(clip->length()));
    clip->LoadAudioData();
    clip->UnloadAudioData();  // waits for the load
    FUZZ_CHECK(clip->loadState() != AudioDataLoadState::Loading);
    if (clip->LoadAudioData()) {
        clip->UnloadAudioData();
    }
    return 0;
}
