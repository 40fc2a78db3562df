/*
 * Probes a video in the background, then runs a playback clock for it and reports through hooks.
 * Prepare starts the probe and Update collects its result, raises the events and advances the
 * time. A Play that comes before the video is prepared is remembered and takes effect once the
 * probe succeeds.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "platform/engine/Time.h"
#include "platform/media/AudioSource.h"

namespace stalwyn::video {

VideoPlayer::~VideoPlayer() {
    // A probe still reading finishes before the player goes; its result is dropped.
    probing_.wait();
}

void VideoPlayer::setUrl(std::string url) {
    if (url == url_) return;
    url_ = std::move(url);
    Forget();
}

// Waits for a running probe, so changing the URL can block on it. Hooks, track settings, speed and
// looping are kept; the rest returns to the unprepared state.
void VideoPlayer::Forget() {
    probing_.wait();
    probing_ = {};
    info_ = {};
    prepared_ = playing_ = paused_ = playRequested_ = startPending_ = false;
    pendingError_.clear();
    time_ = 0;
}

void VideoPlayer::EnableAudioTrack(uint16_t track, bool enabled) {
    // Enabling track 3 first makes a list of four with tracks 0 to 2 disabled.
    if (trackEnabled_.size() <= track) trackEnabled_.resize(track + 1u, false);
    trackEnabled_[track] = enabled;
}
bool VideoPlayer::IsAudioTrackEnabled(uint16_t track) const {
    return track < trackEnabled_.size() && trackEnabled_[track];
}
void VideoPlayer::SetTargetAudioSource(uint16_t track, std::shared_ptr<media::AudioSource> source) {
    if (trackSources_.size() <= track) trackSources_.resize(track + 1u);
    trackSources_[track] = std::move(source);
}
std::shared_ptr<media::AudioSource> VideoPlayer::GetTargetAudioSource(uint16_t track) const {
    return track < trackSources_.size() ? trackSources_[track] : nullptr;
}
void VideoPlayer::SetDirectAudioVolume(uint16_t track, float volume) {
    // Skipped tracks are filled with 1.0, the value GetDirectAudioVolume gives beyond the list, so
    // growing it changes no other track's volume.
    if (trackVolumes_.size() <= track) trackVolumes_.resize(track + 1u, 1.0f);
    // std::clamp would let a NaN through, so it is turned into silence first.
    trackVolumes_[track] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
    return track < trackVolumes_.size() ? trackVolumes_[track] : 1.0f;
}

void VideoPlayer::Prepare() {
    // Nothing new starts while a probe is outstanding or an error waits for Update.
    if (prepared_ || probing_.valid() || !pendingError_.empty()) return;
    if (url_.empty()) {
        // Raised at once, inside the caller's Prepare or Play, unlike the errors that wait for
        // Update.
        RaiseError("no video to prepare");
        return;
    }
    // A file that is not there fails without a worker: the error comes with the next update.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(url_, ec)) {
        pendingError_ = "cannot open video " + url_ + ": no such file";
        return;
    }
    // The lambda holds its own copy of the path, so the worker does not read url_.
    probing_ = engine::BackgroundTask<VideoInfo>::Run("the probe of video " + url_,
                                                  [path = url_] { return VideoProbe::Probe(path); });
}

void VideoPlayer::Play() {
    paused_ = false;
    if (prepared_) {
        // Resuming after Pause also passes here: time_ is kept, and the started hooks are called
        // again.
        if (!playing_) {
            playing_ = true;
            startPending_ = true;
        }
        return;
    }
    playRequested_ = true;
    Prepare();
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    // prepared_ and a running probe are left alone, so a later Play needs no second probe.
    // Clearing playRequested_ keeps a probe that finishes later from starting playback.
    playing_ = paused_ = playRequested_ = startPending_ = false;
    time_ = 0;
}

int64_t VideoPlayer::frame() const {
    // At 25 frames per second, 1.99 s gives floor(49.75) = 49.
    return prepared_ ? static_cast<int64_t>(std::floor(time_ * info_.frameRate)) : -1;
}

VideoPlayer::HookId VideoPlayer::AddErrorReceived(ErrorHandler handler) {
    return AddHook(error_hooks_, std::move(handler));
}

void VideoPlayer::RemoveHook(HookId id) {
    auto drop = [id](auto& hooks) { std::erase_if(hooks, [id](const auto& h) { return h.first == id; }); };
    drop(prepared_hooks_);
    drop(loop_hooks_);
    drop(started_hooks_);
    drop(error_hooks_);
}

void VideoPlayer::Raise(const std::vector<std::pair<HookId, Handler>>& hooks) {
    // A handler may add or remove hooks: the ones present when the event came are called.
    const auto now = hooks;
    for (const auto& [id, handler] : now) handler(*this);
}

void VideoPlayer::RaiseError(const std::string& message) {
    const auto now = error_hooks_;
    for (const auto& [id, handler] : now) handler(*this, message);
}

void VideoPlayer::Update() {
    if (!pendingError_.empty()) {
        const std::string message = std::move(pendingError_);
        // Error and request are cleared before the handlers run, so a handler can call Play again
        // without being turned away or having its request wiped.
        pendingError_.clear();
        playRequested_ = false;
        RaiseError(message);
        return;
    }
    if (probing_.ready()) {
        try {
            info_ = probing_.get();
            probing_ = {};
            prepared_ = true;
        } catch (const std::exception& e) {
            // The task is emptied on failure too; otherwise Prepare would take it for a probe
            // still under way.
            probing_ = {};
            playRequested_ = false;
            RaiseError(e.what());
            return;
        }
        Raise(prepared_hooks_);
        // prepared_ is tested again because a handler may have changed the URL, which clears it.
        if (playRequested_ && prepared_) {
            playRequested_ = false;
            playing_ = true;
            startPending_ = true;
        }
        // Playback starts with the next frame's time.
        return;
    }
    if (!playing_) return;
    if (startPending_) {
        startPending_ = false;
        Raise(started_hooks_);
        // A started handler may pause, stop or change the URL; the time must not advance after
        // that.
        if (!playing_) return;
    }
    time_ += static_cast<double>(engine::Time::unscaledDeltaTime()) * playbackSpeed_;
    // A length of 0 skips the end check, and the time runs on.
    if (info_.lengthSeconds > 0 && time_ >= info_.lengthSeconds) {
        if (isLooping) {
            // Keeps the overshoot: with a length of 10 s, 10.02 becomes 0.02.
            time_ = std::fmod(time_, info_.lengthSeconds);
        } else {
            time_ = info_.lengthSeconds;
            playing_ = false;
        }
        // Also raised at the end of a video that does not loop, after the time and playing state
        // are settled, so handlers see the final values.
        Raise(loop_hooks_);
    }
}

}  // namespace stalwyn::video
