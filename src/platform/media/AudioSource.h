#pragma once
// A component that plays audio clips. Without a sound device, playing is a play position that
// the frame loop advances by the unscaled frame time times |pitch| against the clip's length:
// at the end a looping source wraps round, any other stops. One-shots play beside the clip on
// their own positions. Nothing advances while the source is paused or the listener pauses all.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace stalwyn::media {

class AudioSource : public engine::Component {
public:
    AudioSource() : Component("AudioSource") {}

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Setting another clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);

    bool loop = false;
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    int priority() const { return priority_; }
    void setPriority(int priority);  // clamped to [0, 256]; 0 is the highest
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // clamped to [-3, 3]

    /// Plays the clip from its start (loading its data first when needed); does nothing without
    /// a live clip or with a clip whose data failed to load.
    void Play();
    /// Plays `clip` once beside the source's own clip, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot plays and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Play position of the clip in seconds.
    float time() const { return time_; }
    void setTime(float seconds);

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float position = 0.0f;
        float volumeScale = 1.0f;
    };
    /// The seconds of audio this frame plays, 0 in the frame playing started.
    float Advance(int64_t startedFrame) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    int priority_ = 128;
    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int64_t startedFrame_ = -1;
    std::vector<std::pair<Voice, int64_t>> oneShots_;
};

/// The ear of the scene: one per scene in practice. Its global volume and pause apply to every
/// source.
class AudioListener : public engine::Component {
public:
    AudioListener() : Component("AudioListener") {}

    static float volume();
    static void setVolume(float volume);  // clamped to [0, 1]
    /// While true no source advances.
    static bool pause();
    static void setPause(bool pause);
    /// Back to volume 1, not paused (tests and the engine reset).
    static void Reset();
};

}  // namespace stalwyn::media
