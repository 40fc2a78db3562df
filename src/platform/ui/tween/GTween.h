#pragma once
// Starts tweens and runs them on the stage's timers: GTween::To(from, to, duration) gives a
// GTweener to configure. Kill(target) stops the tweens tied to an object.
#include <memory>
#include <vector>

#include "platform/ui/tween/GTweener.h"

namespace stalwyn::ui {

class GTween {
public:
    static std::shared_ptr<GTweener> To(float start, float end, float duration);
    static std::shared_ptr<GTweener> To(Vector2 start, Vector2 end, float duration);
    static std::shared_ptr<GTweener> To(const TweenValue& start, const TweenValue& end, float duration, int components = 4);
    /// A tween that only waits (for its delay callbacks).
    static std::shared_ptr<GTweener> DelayedCall(float delay);
    static bool IsTweening(const GObject* target);
    static void Kill(const GObject* target, bool complete = false);
    static int runningCount();
    /// One frame of every running tween (the stage's timers call it).
    static void Update(float unscaledSeconds);

private:
    static std::shared_ptr<GTweener> Start(std::shared_ptr<GTweener> t);
};

}  // namespace stalwyn::ui
