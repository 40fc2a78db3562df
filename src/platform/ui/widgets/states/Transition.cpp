/*
 * Plays a list of timed items on an owner component and its children. Play resets the run and
 * registers a frame update that calls Advance, which walks the items: each one that is due runs
 * its label's hook once and then sets its value, directly or eased. When the elapsed time reaches
 * the total, the run restarts or ends in Finish, which Stop also uses. Hooks and applied values
 * can stop the transition during the walk, so playing_ is tested again along the way.
 */
#include "platform/ui/widgets/states/Transition.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/device/Console.h"
#include "platform/engine/Time.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/controls/GLabel.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

void Transition::Setup(const TransitionData& data) {
    name = data.name;
    autoPlay = data.autoPlay;
    autoPlayTimes = data.autoPlayTimes;
    autoPlayDelay = data.autoPlayDelay;
    items_.clear();
    for (const auto& d : data.items) items_.push_back(Item{d});
}

float Transition::totalDuration() const {
    float total = 0;
    // Only tweens add their duration: a tween at 0.5 lasting 0.3 ends at 0.8, so a plain item at
    // 1.0 makes the total 1.0.
    for (const auto& i : items_) total = std::max(total, i.data.time + (i.data.tween ? i.data.duration : 0.0f));
    return total;
}

void Transition::SetHook(const std::string& label, TransitionHook hook) {
    // An empty function removes the hook, so Advance can call whatever it finds without testing
    // it.
    if (hook) hooks_[label] = std::move(hook);
    else hooks_.erase(label);
}

std::shared_ptr<GObject> Transition::TargetOf(const Item& item) const {
    if (!owner_ || owner_->isDisposed()) return nullptr;
    if (item.data.target.empty()) return std::static_pointer_cast<GObject>(owner_->shared_from_this());
    return owner_->GetChildById(item.data.target);
}

void Transition::Apply(const Item& item, const TweenValueData& v) {
    auto target = TargetOf(item);
    // Sounds and nested transitions come first because they need no target object.
    switch (item.data.type) {
        case TransitionActionType::Sound:
            if (soundHook && !v.s.empty()) soundHook(v.s, v.f[0] > 0 ? v.f[0] : 1.0f);
            return;
        case TransitionActionType::Transition:
            // Skipping itself matters: an item at time 0 would otherwise call Play from inside
            // Play without end.
            if (owner_ && !owner_->isDisposed())
                if (auto t = owner_->GetTransition(v.s); t && t.get() != this) t->Play();
            return;
        default:
            break;
    }
    if (!target || target->isDisposed()) return;
    switch (item.data.type) {
        case TransitionActionType::XY: target->SetXY(v.f[0], v.f[1]); break;
        case TransitionActionType::Size: target->SetSize(v.f[0], v.f[1]); break;
        case TransitionActionType::Scale: target->SetScale(v.f[0], v.f[1]); break;
        case TransitionActionType::Pivot: target->SetPivot(v.f[0], v.f[1], target->pivotAsAnchor()); break;
        case TransitionActionType::Alpha: target->setAlpha(v.f[0]); break;
        case TransitionActionType::Rotation: target->setRotation(v.f[0]); break;
        case TransitionActionType::Visible: target->setVisible(v.b); break;
        case TransitionActionType::Color:
            if (auto* t = dynamic_cast<GTextField*>(target.get())) {
                // Channels are clamped to 0..1 and rounded to a byte, the first going into the
                // highest: 1, 0.5, 0, 1 gives 0xFF8000FF.
                auto c = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
                t->setColor((c(v.f[0]) << 24) | (c(v.f[1]) << 16) | (c(v.f[2]) << 8) | c(v.f[3]));
            }
            break;
        case TransitionActionType::Text:
            if (auto* l = dynamic_cast<GLabel*>(target.get())) l->setTitle(v.s);
            else if (auto* t = dynamic_cast<GTextField*>(target.get())) t->setText(v.s);
            break;
        case TransitionActionType::Icon:
            if (auto* l = dynamic_cast<GLabel*>(target.get())) l->setIcon(v.s);
            else if (auto* g = dynamic_cast<GLoader*>(target.get())) g->setUrl(v.s);
            break;
        default:
            break;
    }
}

void Transition::ApplyTween(const Item& item, float progress) {
    const float e = Ease(static_cast<EaseType>(item.data.ease <= 9 ? item.data.ease : 0), progress);
    TweenValueData v = item.data.start;
    // The four numbers are blended (10 to 30 at an eased 0.25 gives 15), while the string stays
    // the start's and the boolean switches only at the end.
    for (int k = 0; k < 4; ++k) v.f[k] = item.data.start.f[k] + (item.data.end.f[k] - item.data.start.f[k]) * e;
    v.b = progress >= 1.0f ? item.data.end.b : item.data.start.b;
    Apply(item, v);
}

void Transition::Play(int times, float delay, PlayCompleteCallback onComplete) {
    // Must come before onComplete_ is set, since Finish clears it. The callback of an interrupted
    // play is dropped unrun.
    Stop(false, false);
    onComplete_ = std::move(onComplete);
    timesLeft_ = times;
    delay_ = delay;
    playing_ = true;
    StartRun();
    Timers& timers = Stage::inst().timers();
    if (!timerKey_) timerKey_ = timers.NewKey();
    // The timer holds a weak pointer, so a running update does not keep a released transition
    // alive.
    std::weak_ptr<Transition> weak = weak_from_this();
    timers.AddUpdate(timerKey_, [weak] {
        if (auto t = weak.lock()) {
            const float scale = t->ignoreEngineTimeScale ? 1.0f : engine::Time::timeScale();
            t->Advance(engine::Time::unscaledDeltaTime() * scale);
        }
    });
    // Items at time 0 take effect at once.
    if (delay_ <= 0) Advance(0);
}

void Transition::StartRun() {
    elapsed_ = 0;
    for (auto& i : items_) i.started = i.done = false;
}

void Transition::Advance(float seconds) {
    if (!playing_) return;
    // A hook or the completion callback may release the last outside reference. This throws if no
    // shared pointer owns the transition.
    auto keep = shared_from_this();
    seconds *= timeScale;
    if (delay_ > 0) {
        delay_ -= seconds;
        if (delay_ > 0) return;
        // Time beyond the delay counts towards the run: 0.1 left and a step of 0.25 start it at
        // 0.15. The step is already scaled, so timeScale shortens the delay too.
        seconds = -delay_;
        delay_ = 0;
    }
    elapsed_ += seconds;
    for (auto& item : items_) {
        if (!playing_) return;
        // Skips rather than breaks, so the items need not be sorted by time.
        if (item.done || item.data.time > elapsed_) continue;
        if (!item.started) {
            item.started = true;
            if (!item.data.label.empty())
                if (auto it = hooks_.find(item.data.label); it != hooks_.end()) {
                    // Called through a copy, because the hook may replace or erase its own entry.
                    auto hook = it->second;
                    try {
                        hook();
                    } catch (const std::exception& e) {
                        engine::Console::LogException(e);
                    }
                    if (!playing_) return;
                }
        }
        if (item.data.tween && item.data.duration > 0) {
            // An item at 0.5 lasting 0.2 is at 0.5 when 0.6 has elapsed; the cap makes a late
            // frame land exactly on the end value.
            const float p = std::min(1.0f, (elapsed_ - item.data.time) / item.data.duration);
            ApplyTween(item, p);
            if (p >= 1.0f) item.done = true;
        } else {
            // A tween without duration jumps to its end value; a plain item keeps its value in
            // `start`.
            Apply(item, item.data.tween ? item.data.end : item.data.start);
            item.done = true;
        }
    }
    if (!playing_) return;
    if (elapsed_ >= totalDuration()) {
        // Zero repeats for ever and is not decremented; 3 restarts twice and finishes after the
        // third run. A restart drops the surplus time and waits for the next Advance, so even a
        // run of no length cannot loop here.
        if (timesLeft_ == 0 || --timesLeft_ > 0) {
            StartRun();
            return;
        }
        Finish(true);
    }
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    if (setToComplete)
        for (auto& item : items_)
            if (!item.done) {
                if (item.data.tween) ApplyTween(item, 1.0f); else Apply(item, item.data.start);
                item.done = true;
            }
    Finish(processCallback);
}

void Transition::Finish(bool processCallback) {
    playing_ = false;
    if (timerKey_ && Stage::exists()) Stage::inst().timers().Remove(timerKey_);
    // The callback is moved out before it is called, so it can start a new Play whose own callback
    // is not overwritten.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && done) {
        try {
            done();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        }
    }
}

}  // namespace stalwyn::ui
