/*
 * Keeps one process-wide list of tweens and advances it from a single update hook on the current
 * stage's timers. The To and DelayedCall functions build a tweener and pass it to Start, which
 * installs the hook if needed and appends the tween. Each tick updates the tweens first and then
 * removes those that ended or were killed. Kill only marks tweens, so a killed one can stay in the
 * list until the next tick.
 */
#include "platform/ui/tween/GTween.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
struct Running {
    std::vector<std::shared_ptr<GTweener>> tweens;
    Timers::Key key = 0;
    // Weak, so the list doesn't keep a stage alive; an expired pointer also tells Start that the
    // stage has changed.
    std::weak_ptr<EventDispatcher> stage;
};
Running& R() {
    static Running r;
    return r;
}
}  // namespace

std::shared_ptr<GTweener> GTween::Start(std::shared_ptr<GTweener> t) {
    auto& r = R();
    Stage& stage = Stage::inst();
    const bool sameStage = r.stage.lock().get() == &stage;
    // If the stage is the same but its timer entry is gone, the hook is added again and the tweens
    // are kept.
    if (!sameStage || !stage.timers().Exists(r.key)) {
        // A new stage (or the first tween): hook the tick again and forget tweens of the old one.
        if (!sameStage) r.tweens.clear();
        r.stage = stage.weak_from_this();
        r.key = stage.timers().NewKey();
        stage.timers().AddUpdate(r.key, [] { GTween::Update(engine::Time::unscaledDeltaTime()); });
    }
    r.tweens.push_back(t);
    return t;
}

std::shared_ptr<GTweener> GTween::To(float start, float end, float duration) {
    return To(TweenValue{start}, TweenValue{end}, duration, 1);
}

std::shared_ptr<GTweener> GTween::To(Vector2 start, Vector2 end, float duration) {
    return To(TweenValue{start.x, start.y}, TweenValue{end.x, end.y}, duration, 2);
}

std::shared_ptr<GTweener> GTween::To(const TweenValue& start, const TweenValue& end, float duration, int components) {
    auto t = std::make_shared<GTweener>();
    // value_ begins at the start value, so value() is already meaningful while the delay runs.
    t->start_ = t->value_ = start;
    t->end_ = end;
    t->duration_ = duration < 0 ? 0 : duration;
    t->components_ = std::clamp(components, 1, 4);
    return Start(std::move(t));
}

std::shared_ptr<GTweener> GTween::DelayedCall(float delay) {
    auto t = std::make_shared<GTweener>();
    // Duration stays 0, so the first update that reaches the delay finishes the tween and calls
    // onComplete.
    t->delay_ = delay;
    return Start(std::move(t));
}

bool GTween::IsTweening(const GObject* target) {
    for (const auto& t : R().tweens)
        if (!t->ended_ && !t->killed_ && t->hasTarget_ && t->target_.lock().get() == target) return true;
    return false;
}

void GTween::Kill(const GObject* target, bool complete) {
    // Works on a copy because a completing Kill runs callbacks, and these may start tweens and
    // grow the shared list. The hasTarget_ test keeps a null target from matching tweens that were
    // never tied to an object.
    auto tweens = R().tweens;
    for (auto& t : tweens)
        if (t->hasTarget_ && t->target_.lock().get() == target) t->Kill(complete);
}

int GTween::runningCount() {
    int n = 0;
    for (const auto& t : R().tweens) n += (!t->ended_ && !t->killed_) ? 1 : 0;
    return n;
}

void GTween::Update(float unscaledSeconds) {
    auto& r = R();
    // The copy keeps iteration valid when a callback starts a tween; the new one gets its first
    // update on the next tick.
    auto tweens = r.tweens;
    for (auto& t : tweens) {
        const float scale = t->ignoreEngineTimeScale_ ? 1.0f : engine::Time::timeScale();
        t->Update(unscaledSeconds * scale);
    }
    std::erase_if(r.tweens, [](const std::shared_ptr<GTweener>& t) { return t->ended_ || t->killed_; });
}

}  // namespace stalwyn::ui
