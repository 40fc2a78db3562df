#pragma once
// Where audio clips come from: sound files in the asset packages (a raw asset whose bytes are a
// WAV or Ogg Vorbis file loads as an AudioClip named after the last part of its location), and
// the app's built-in resources ("<data folder>/Resources/<name>.wav" or ".ogg").
#include <memory>
#include <string>

#include "platform/media/AudioClip.h"

namespace stalwyn::media {

class AudioAssets {
public:
    /// Makes package loads of sound files give AudioClips. Idempotent; before the first load.
    static void Register();
    /// The built-in clip `resourceName` (a relative name without extension), or nullptr when
    /// there is none, the name leaves the resources folder, or the file is not a sound file.
    static std::shared_ptr<AudioClip> LoadBuiltIn(const std::string& resourceName);
};

}  // namespace stalwyn::media
