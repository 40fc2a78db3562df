#pragma once
// The engine's video player: plays a video file into a render texture, with its sound through an
// audio source. Preparing reads the file's container (VideoProbe) on a worker thread; the result
// and every event arrive on the main thread in the player's update. Playback follows the engine's
// unscaled clock times the playback speed, so a run with a fixed frame step plays the same way
// every time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/BackgroundWork.h"
#include "platform/engine/Component.h"
#include "platform/video/VideoProbe.h"

namespace stalwyn::engine {
class RenderTexture;
}
namespace stalwyn::media {
class AudioSource;
}

namespace stalwyn::video {

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };
enum class VideoAspectRatio { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3, FitOutside = 4, Stretch = 5 };

class VideoPlayer final : public engine::Component {
public:
    using Handler = std::function<void(VideoPlayer&)>;
    using ErrorHandler = std::function<void(VideoPlayer&, const std::string& message)>;
    using HookId = uint64_t;

    VideoPlayer() : Component("VideoPlayer") {}
    ~VideoPlayer() override;

    VideoSource source = VideoSource::Url;
    /// The file to play; setting another one forgets the prepared video.
    const std::string& url() const { return url_; }
    void setUrl(std::string url);
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
    uint16_t controlledAudioTrackCount = 0;
    bool isLooping = false;
    /// Playback speed; negative values are taken as 0.
    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float speed) { playbackSpeed_ = speed > 0 ? speed : 0; }
    bool canSetSkipOnDrop() const { return true; }
    bool skipOnDrop = true;
    std::shared_ptr<engine::RenderTexture> targetTexture;

    void EnableAudioTrack(uint16_t track, bool enabled);
    bool IsAudioTrackEnabled(uint16_t track) const;
    void SetTargetAudioSource(uint16_t track, std::shared_ptr<media::AudioSource> source);
    std::shared_ptr<media::AudioSource> GetTargetAudioSource(uint16_t track) const;
    /// Clamped to [0, 1].
    void SetDirectAudioVolume(uint16_t track, float volume);
    float GetDirectAudioVolume(uint16_t track) const;

    /// Starts reading the file; prepareCompleted or errorReceived follows in a later update.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    /// Plays from the current time; prepares first when needed. `started` follows in the next
    /// update.
    void Play();
    void Pause();
    /// Stops and goes back to the start; the prepared video is kept.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // The prepared video (0 before).
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    double length() const { return info_.lengthSeconds; }
    double frameRate() const { return info_.frameRate; }
    /// Seconds played.
    double time() const { return time_; }
    /// Frame shown now: time x frame rate.
    int64_t frame() const;

    HookId AddPrepareCompleted(Handler handler) { return AddHook(prepared_hooks_, std::move(handler)); }
    HookId AddLoopPointReached(Handler handler) { return AddHook(loop_hooks_, std::move(handler)); }
    HookId AddStarted(Handler handler) { return AddHook(started_hooks_, std::move(handler)); }
    HookId AddErrorReceived(ErrorHandler handler);
    /// Removes a hook of any of the four events; an unknown id does nothing.
    void RemoveHook(HookId id);

protected:
    void Update() override;

private:
    template <class H>
    HookId AddHook(std::vector<std::pair<HookId, H>>& hooks, H handler) {
        if (!handler) return 0;
        hooks.emplace_back(nextHook_, std::move(handler));
        return nextHook_++;
    }
    void Raise(const std::vector<std::pair<HookId, Handler>>& hooks);
    void RaiseError(const std::string& message);
    void Forget();

    std::string url_;
    float playbackSpeed_ = 1;
    std::vector<bool> trackEnabled_;
    std::vector<std::shared_ptr<media::AudioSource>> trackSources_;
    std::vector<float> trackVolumes_;

    engine::BackgroundTask<VideoInfo> probing_;
    std::string pendingError_;
    VideoInfo info_;
    bool prepared_ = false;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;
    double time_ = 0;

    std::vector<std::pair<HookId, Handler>> prepared_hooks_, loop_hooks_, started_hooks_;
    std::vector<std::pair<HookId, ErrorHandler>> error_hooks_;
    HookId nextHook_ = 1;
};

}  // namespace stalwyn::video
