/*
 * Models playback as positions in seconds: one for the source's own clip and one for each
 * one-shot, moved on by Update until they reach the clip's length. Starting a sound requests its
 * data but does not wait for it, so a position can advance while the samples are still decoding.
 * One pause flag covers the clip and the one-shots together.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace stalwyn::media {
namespace {

float s_listenerVolume = 1.0f;
bool s_listenerPause = false;

}  // namespace

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the current clip again must not interrupt it. A real change resets the clip's
    // position but leaves running one-shots in the list.
    if (clip == clip_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::setPriority(int priority) {
    priority_ = std::clamp(priority, 0, 256);
}
void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::Play() {
    if (!engine::IsAlive(clip_)) return;
    if (!clip_->LoadAudioData()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    startedFrame_ = engine::Time::frameCount();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!engine::IsAlive(clip) || !clip->LoadAudioData()) return;
    // The pause flag belongs to the whole source, so a new one-shot also resumes a paused clip
    // from where it was.
    paused_ = false;
    oneShots_.emplace_back(Voice{std::move(clip), 0.0f, volumeScale}, engine::Time::frameCount());
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source ignores Pause, so paused_ is set only when there is something to resume.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

float AudioSource::Advance(int64_t startedFrame) const {
    // The frame's delta covers time before the sound started, so counting it in the starting frame
    // would skip the opening of the clip.
    if (engine::Time::frameCount() == startedFrame) return 0.0f;
    return engine::Time::unscaledDeltaTime() * std::fabs(pitch_);
}

void AudioSource::Update() {
    if (paused_ || AudioListener::pause()) return;
    if (playing_) {
        if (!engine::IsAlive(clip_)) {
            Stop();
            return;
        }
        time_ += Advance(startedFrame_);
        const float length = clip_->length();
        if (time_ >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot so loops stay in time: 2.5 s into a 2 s clip goes on at 0.5
                // s. The length check above keeps fmod from dividing by zero.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    std::erase_if(oneShots_, [this](auto& entry) {
        auto& [voice, started] = entry;
        if (!engine::IsAlive(voice.clip)) return true;
        voice.position += Advance(started);
        return voice.position >= voice.clip->length();
    });
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioListener::volume() {
    return s_listenerVolume;
}
void AudioListener::setVolume(float volume) {
    s_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return s_listenerPause;
}
void AudioListener::setPause(bool pause) {
    s_listenerPause = pause;
}
void AudioListener::Reset() {
    s_listenerVolume = 1.0f;
    s_listenerPause = false;
}

}  // namespace stalwyn::media
