#pragma once
// Plays one music clip from the app's built-in resources before the downloaded content is ready
// (the start-up screens), on a node of its own that survives scene loads. Stop unloads the clip's
// data and removes the node; the update dialog calls it before it switches to the login.
#include <string>

namespace stalwyn {

class OneShotMusicPlayer {
public:
    /// Stops what plays, then plays the built-in clip `resourceName`; a missing clip is reported
    /// on the engine console.
    static void Play(const std::string& resourceName, bool loop);
    /// Safe when nothing plays.
    static void Stop();
    /// True while its source plays.
    static bool IsPlaying();
};

}  // namespace stalwyn
