#pragma once
// A frame animation from a package: frame count and interval from its item; while playing on the
// stage it advances with the toolkit's timers.
#include "platform/ui/widgets/GObject.h"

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
    /// Advances by `seconds` of animation time.
    void Advance(float seconds);

    void ConstructFromResource() override;
    void Setup_BeforeAdd(const ObjectData& data) override;
    void Dispose() override;

private:
    void UpdateTimer();
    bool playing_ = true;
    int frame_ = 0;
    int frameCount_ = 0;
    float elapsed_ = 0;
    uint64_t timerKey_ = 0;
};

}  // namespace stalwyn::ui
