/*
 * Plays a frame animation by collecting elapsed time and stepping whenever the current frame has
 * had its share. The stage timer calls Advance, which asks FrameTime how long the frame lasts and
 * Step where to go next. Step also keeps the state that limits play to a range and a number of
 * rounds. ConstructFromResource has to come before setFrame or SetPlaySettings, because both fit
 * their frames to the frame count.
 */
#include "platform/ui/widgets/elements/GMovieClip.h"

#include <algorithm>

#include "platform/device/Console.h"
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
    // Wraps in both directions: with 5 frames, 7 gives 2 and -1 gives 4. The second modulo is
    // needed because % keeps the sign of a negative number.
    frame_ = frameCount_ > 0 ? ((f % frameCount_) + frameCount_) % frameCount_ : 0;
}

// Fits the range to the clip and restarts it. With 10 frames, a start of 12 becomes 9, an end of
// -1 becomes 9, and an endAt of -1 becomes the resolved end, so end_ must be set before endAt_.
void GMovieClip::SetPlaySettings(int start, int end, int times, int endAt) {
    const int last = std::max(0, frameCount_ - 1);
    start_ = std::clamp(start, 0, last);
    end_ = end < 0 || end > last ? last : end;
    times_ = std::max(0, times);
    endAt_ = endAt < 0 || endAt > last ? end_ : endAt;
    status_ = 0;
    reversed_ = false;
    repeated_ = 0;
    elapsed_ = 0;
    frame_ = start_;
}

float GMovieClip::FrameTime() const {
    float t = interval;
    if (frame_ >= 0 && static_cast<size_t>(frame_) < frameDelays.size()) t += frameDelays[static_cast<size_t>(frame_)];
    // repeated_ is 0 during the first round, so the clip does not begin with the delay.
    if (frame_ == 0 && repeated_ > 0) t += repeatDelay;
    return t;
}

// With start 2, end 4 and 2 times, the frames run 2, 3, 4, 2, 3, 4. The first arrival at 4 sets
// status 1, which jumps back on the next step; the second sets status 2, so 4 still gets its full
// time before the clip moves to endAt.
bool GMovieClip::Step() {
    if (status_ == 1) {  // a new round from the start
        frame_ = start_;
        status_ = 0;
        return true;
    }
    if (status_ == 2) {  // the last round is over: stop on endAt
        frame_ = endAt_;
        // Set before the event, so a handler that calls SetPlaySettings starts the clip again and
        // its new status is not overwritten.
        status_ = 3;
        // Holds the clip alive while handlers run, in case one drops the last other reference.
        auto keep = shared_from_this();
        DispatchEvent("onPlayEnd");
        return false;
    }
    if (swing) {
        if (reversed_) {
            if (--frame_ <= 0) {
                frame_ = 0;
                ++repeated_;
                reversed_ = false;
            }
        } else if (++frame_ > frameCount_ - 1) {
            // Turns to the frame before the last, so the last is not shown twice: four frames run
            // 0, 1, 2, 3, 2, 1, 0, 1.
            frame_ = std::max(0, frameCount_ - 2);
            ++repeated_;
            reversed_ = true;
        }
    } else if (++frame_ > frameCount_ - 1) {
        frame_ = 0;
        ++repeated_;
    }
    // An end_ of -1, the value before any SetPlaySettings call, stands for the last frame.
    if (frame_ == (end_ < 0 ? frameCount_ - 1 : end_)) {
        if (times_ > 0) status_ = --times_ == 0 ? 2 : 1;
        else if (start_ != 0) status_ = 1;
    }
    return true;
}

void GMovieClip::Advance(float seconds) {
    if (!playing_ || frameCount_ <= 1 || status_ == 3) return;
    elapsed_ += seconds * timeScale;
    // Catches up over several frames after a long tick: 0.25 seconds at 0.1 per frame makes two
    // steps and carries about 0.05 over. The time is read again after each step because frames
    // differ, and the t > 0 test keeps a zero frame time from looping for ever.
    for (float t = FrameTime(); t > 0 && elapsed_ >= t; t = FrameTime()) {
        elapsed_ -= t;
        if (!Step()) {
            elapsed_ = 0;
            return;
        }
    }
}

void GMovieClip::UpdateTimer() {
    Timers& timers = Stage::inst().timers();
    if (!timerKey_) timerKey_ = timers.NewKey();
    if (playing_ && frameCount_ > 1 && !isDisposed()) {
        // The timer holds the clip weakly and so does not keep it alive. shared_from_this needs
        // the clip to be owned by a shared_ptr already.
        std::weak_ptr<GMovieClip> weak = std::static_pointer_cast<GMovieClip>(shared_from_this());
        timers.AddUpdate(timerKey_, [weak] {
            // Uses unscaled time, so of the two time scales only the clip's own timeScale affects
            // its speed.
            if (auto m = weak.lock()) m->Advance(engine::Time::unscaledDeltaTime());
        });
    } else {
        timers.Remove(timerKey_);
    }
}

std::shared_ptr<NTexture> GMovieClip::texture() const {
    return frame_ >= 0 && static_cast<size_t>(frame_) < frameTextures_.size()
               ? frameTextures_[static_cast<size_t>(frame_)]
               : nullptr;
}

void GMovieClip::ConstructFromResource() {
    if (!packageItem) return;
    interval = packageItem->interval;
    frameCount_ = packageItem->frameCount;
    swing = packageItem->swing;
    repeatDelay = packageItem->repeatDelay;
    frameDelays.clear();
    frameTextures_.clear();
    if (auto pkg = packageItem->owner()) {
        for (size_t i = 0; i < packageItem->frames.size(); ++i) {
            const MovieClipFrame& f = packageItem->frames[i];
            frameDelays.push_back(f.delay);
            PackageItem* image = pkg->GetItem(f.sprite);
            if (!image || image->type != PackageItemType::Image) {
                engine::Console::LogWarning("movie clip '" + packageItem->name + "' frame " + std::to_string(i) +
                                            ": no image '" + f.sprite + "' in package '" + pkg->name() + "'");
                // The empty entry keeps textures lined up with frame numbers.
                frameTextures_.push_back(nullptr);
                continue;
            }
            frameTextures_.push_back(pkg->GetItemAsset(*image));
        }
    }
    sourceWidth = static_cast<float>(packageItem->width);
    sourceHeight = static_cast<float>(packageItem->height);
    SetSize(sourceWidth, sourceHeight);
    // Only now is the frame count known, and playing_ starts out true, so this is what sets a new
    // clip running.
    UpdateTimer();
}

void GMovieClip::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    setFrame(d.frame);
    setPlaying(d.playing);
}

void GMovieClip::Dispose() {
    // A clip can be disposed after the stage is gone; then there is no timer list to leave.
    if (timerKey_ && Stage::exists()) Stage::inst().timers().Remove(timerKey_);
    GObject::Dispose();
}

}  // namespace stalwyn::ui
