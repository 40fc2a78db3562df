#pragma once
// A frame animation from a package: frame count, interval, swing, repeat delay and each frame's
// image and extra seconds from its item; while playing on the stage it advances with the toolkit's
// timers. Each frame shows for the interval plus its own
// delay (the first frame of every repeat also for the repeat delay); a swinging clip plays back
// and forth. Play settings limit the playing to a range of frames, a number of times, and the
// frame it stops on, after which onPlayEnd is raised.
#include <vector>

#include "platform/ui/package/NTexture.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GMovieClip : public GObject {
public:
    ~GMovieClip() override;

    bool playing() const { return playing_; }
    void setPlaying(bool p);
    int frame() const { return frame_; }
    void setFrame(int f);
    int frameCount() const { return frameCount_; }
    float interval = 0.1f;
    float timeScale = 1;
    /// Plays back and forth instead of starting over.
    bool swing = false;
    /// Seconds the first frame shows longer at every repeat.
    float repeatDelay = 0;
    /// Extra seconds per frame (missing entries: none).
    std::vector<float> frameDelays;
    /// Plays from `start` to `end` (-1: the last frame) `times` times (0: for ever), then stops
    /// on `endAt` (-1: `end`) and raises onPlayEnd. Starts at `start`.
    void SetPlaySettings(int start = 0, int end = -1, int times = 0, int endAt = -1);
    /// Advances by `seconds` of animation time.
    void Advance(float seconds);
    std::shared_ptr<EventListener> onPlayEnd() { return GetListener("onPlayEnd"); }
    /// The texture of the frame shown (null when the clip names no frame images, or the frame's
    /// image is not in its package).
    std::shared_ptr<NTexture> texture() const;

    void ConstructFromResource() override;
    void Setup_BeforeAdd(const ObjectData& data) override;
    void Dispose() override;

private:
    void UpdateTimer();
    /// One step to the next frame, by direction and swing; false when the clip has ended.
    bool Step();
    float FrameTime() const;

    bool playing_ = true;
    bool reversed_ = false;
    int repeated_ = 0;
    int start_ = 0, end_ = -1, times_ = 0, endAt_ = -1;
    // 0 playing, 1 going back to the start, 2 ending on endAt, 3 ended.
    int status_ = 0;
    int frame_ = 0;
    int frameCount_ = 0;
    float elapsed_ = 0;
    std::vector<std::shared_ptr<NTexture>> frameTextures_;
    uint64_t timerKey_ = 0;
};

}  // namespace stalwyn::ui
