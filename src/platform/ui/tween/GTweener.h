#pragma once
// One running tween: from a start value to an end value over a duration after a delay, eased,
// repeated (with yoyo) and optionally tied to a UI object: a tween whose target is disposed
// stops without calling back. Driven by GTween on the stage's timers, in unscaled time unless
// told to follow the engine's time scale.
#include <functional>
#include <memory>

#include "platform/ui/tween/EaseType.h"
#include "platform/ui/tween/TweenValue.h"

namespace stalwyn::ui {

class GObject;

class GTweener : public std::enable_shared_from_this<GTweener> {
public:
    using Callback = std::function<void(GTweener& tweener)>;

    GTweener& SetDelay(float seconds) { delay_ = seconds; return *this; }
    GTweener& SetEase(EaseType ease) { ease_ = ease; return *this; }
    /// Plays `times` more runs after the first (-1: for ever); yoyo runs back and forth.
    GTweener& SetRepeat(int times, bool yoyo = false) { repeat_ = times; yoyo_ = yoyo; return *this; }
    GTweener& SetTimeScale(float scale) { timeScale_ = scale; return *this; }
    GTweener& SetIgnoreEngineTimeScale(bool ignore) { ignoreEngineTimeScale_ = ignore; return *this; }
    GTweener& SetTarget(const std::shared_ptr<GObject>& target) { target_ = target; hasTarget_ = target != nullptr; return *this; }
    GTweener& OnUpdate(Callback cb) { onUpdate_ = std::move(cb); return *this; }
    GTweener& OnComplete(Callback cb) { onComplete_ = std::move(cb); return *this; }

    const TweenValue& value() const { return value_; }
    const TweenValue& startValue() const { return start_; }
    const TweenValue& endValue() const { return end_; }
    float duration() const { return duration_; }
    bool completed() const { return ended_; }
    std::shared_ptr<GObject> target() const { return target_.lock(); }
    /// Stops; with complete the end value is applied and onComplete called.
    void Kill(bool complete = false);
    /// Advances by `seconds` of tween time; GTween calls it each frame.
    void Update(float seconds);

private:
    friend class GTween;
    void Apply(float progress);

    TweenValue start_, end_, value_;
    int components_ = 1;
    float duration_ = 0, delay_ = 0, elapsed_ = 0, timeScale_ = 1;
    EaseType ease_ = EaseType::QuadOut;
    int repeat_ = 0;
    bool yoyo_ = false, ignoreEngineTimeScale_ = true, ended_ = false, killed_ = false, hasTarget_ = false;
    std::weak_ptr<GObject> target_;
    Callback onUpdate_, onComplete_;
};

}  // namespace stalwyn::ui
