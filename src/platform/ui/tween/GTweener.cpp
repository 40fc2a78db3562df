/*
 * Turns elapsed time into a run number and a position within that run, then eases the value and
 * calls back. Update does nothing once the tween has ended or been killed. Exceptions derived from
 * std::exception are logged here, so they don't stop the other tweens of the tick.
 */
#include "platform/ui/tween/GTweener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/device/Console.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

void GTweener::Apply(float progress) {
    const float e = Ease(ease_, progress);
    // Components beyond components_ keep their start value.
    for (int i = 0; i < components_; ++i) value_[i] = start_[i] + (end_[i] - start_[i]) * e;
}

void GTweener::Kill(bool complete) {
    if (ended_ || killed_) return;
    // Set before the callbacks, so a Kill made inside one returns at once.
    killed_ = true;
    if (complete) {
        value_ = end_;
        ended_ = true;
        auto keep = shared_from_this();
        try {
            if (onUpdate_) onUpdate_(*this);
            if (onComplete_) onComplete_(*this);
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
}

void GTweener::Update(float seconds) {
    if (ended_ || killed_) return;
    // hasTarget_ tells a target that has expired from one that was never set.
    if (hasTarget_) {
        auto t = target_.lock();
        if (!t || t->isDisposed()) {
            killed_ = true;
            return;
        }
    }
    // Keeps the tweener alive if a callback drops the last other reference to it.
    auto keep = shared_from_this();
    elapsed_ += seconds * timeScale_;
    const float t = elapsed_ - delay_;
    if (t < 0) return;
    // With duration 0.5 and repeat 2 there are 3 runs: at 1.2 s past the delay runTime is 2.4, so
    // run is 2 and p is 0.4. From 1.5 s on it is finished and held at the end of run 2.
    const int runs = repeat_ < 0 ? -1 : repeat_ + 1;
    float runTime = duration_ > 0 ? t / duration_ : 1.0f;
    int run = static_cast<int>(std::floor(runTime));
    bool finished = runs >= 0 && run >= runs;
    float p;
    if (finished) {
        run = runs - 1;
        p = 1.0f;
    } else {
        p = duration_ > 0 ? runTime - static_cast<float>(run) : 1.0f;
        if (duration_ <= 0) finished = true;
    }
    // Odd runs play backwards, so a yoyo with one repeat finishes on the start value.
    if (yoyo_ && run % 2 == 1) p = 1.0f - p;
    Apply(p);
    try {
        if (onUpdate_) onUpdate_(*this);
        // onUpdate may have killed the tween, and then onComplete must not follow. ended_ is set
        // first so that completed() is true inside onComplete.
        if (finished && !killed_) {
            ended_ = true;
            if (onComplete_) onComplete_(*this);
        }
    } catch (const std::exception& e) {
        engine::Console::LogException(e);
    }
}

}  // namespace stalwyn::ui
