/*
 * Plays frames by adding up time from the stage's timers. The package item supplies the interval
 * and frame count, and UpdateTimer then registers or removes the update according to the playing
 * state. Dispose removes the timer before the base class is disposed.
 */
#include "platform/ui/widgets/GMovieClip.h"

#include "platform/ui/display/Stage.h"
#include "platform/engine/Time.h"
#include "platform/ui/package/UIPackage.h"

namespace stalwyn::ui {

GMovieClip::~GMovieClip() = default;

void GMovieClip::setPlaying(bool p) {
    playing_ = p;
    UpdateTimer();
}

void GMovieClip::setFrame(int f) {
    // The double modulo wraps negative numbers too: with 8 frames, -1 becomes 7 and 9 becomes 1.
    frame_ = frameCount_ > 0 ? ((f % frameCount_) + frameCount_) % frameCount_ : 0;
}

void GMovieClip::Advance(float seconds) {
    // An interval that isn't positive must stop here, or the loop below would never end.
    if (!playing_ || frameCount_ <= 1 || !(interval > 0)) return;
    elapsed_ += seconds * timeScale;
    // A long tick can skip frames and the remainder is kept: 0.25 s at an interval of 0.1 moves
    // two frames and leaves 0.05.
    while (elapsed_ >= interval) {
        elapsed_ -= interval;
        frame_ = (frame_ + 1) % frameCount_;
    }
}

void GMovieClip::UpdateTimer() {
    Timers& timers = Stage::inst().timers();
    if (!timerKey_) timerKey_ = timers.NewKey();
    // A clip with one frame or none needs no tick, so it holds no timer even while playing_ is
    // true.
    if (playing_ && frameCount_ > 1 && !isDisposed()) {
        std::weak_ptr<GMovieClip> weak = std::static_pointer_cast<GMovieClip>(shared_from_this());
        timers.AddUpdate(timerKey_, [weak] {
            if (auto m = weak.lock()) m->Advance(engine::Time::unscaledDeltaTime());
        });
    } else {
        timers.Remove(timerKey_);
    }
}

void GMovieClip::ConstructFromResource() {
    if (!packageItem) return;
    interval = packageItem->interval;
    frameCount_ = packageItem->frameCount;
    sourceWidth = static_cast<float>(packageItem->width);
    sourceHeight = static_cast<float>(packageItem->height);
    SetSize(sourceWidth, sourceHeight);
    UpdateTimer();
}

void GMovieClip::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    setFrame(d.frame);
    setPlaying(d.playing);
}

void GMovieClip::Dispose() {
    // Checks that the stage exists first, since a clip may be disposed after it.
    if (timerKey_ && Stage::exists()) Stage::inst().timers().Remove(timerKey_);
    GObject::Dispose();
}

}  // namespace stalwyn::ui
