/*
 * Shows a value as a bar width and a title text, both redrawn by Update from the current fields.
 * Sizes come from the authored layout, which ConstructExtension records before the first Update. A
 * tween writes value_ from a stage timer under tweenKey_, and setting the value directly cancels
 * it.
 */
#include "platform/ui/widgets/controls/GProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/display/Stage.h"
#include "platform/engine/Time.h"
#include "platform/ui/widgets/textfields/GTextField.h"

namespace stalwyn::ui {

double GProgressBar::percent() const {
    // Covers an empty or reversed range, which would divide by zero or invert the fraction.
    if (!(max_ > min_)) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void GProgressBar::setValue(double v) {
    if (tweenKey_ && Stage::exists()) Stage::inst().timers().Remove(tweenKey_);
    value_ = v;
    Update();
}

void GProgressBar::TweenValue(double target, float duration) {
    Timers& timers = Stage::inst().timers();
    if (!tweenKey_) tweenKey_ = timers.NewKey();
    // A duration of zero, below zero or NaN jumps to the target and stops a running tween.
    if (!(duration > 0)) return setValue(target);
    const double from = value_;
    // Shared so that the elapsed time survives from one timer call to the next.
    auto elapsed = std::make_shared<float>(0.0f);
    std::weak_ptr<GProgressBar> weak = std::static_pointer_cast<GProgressBar>(shared_from_this());
    const uint64_t key = tweenKey_;
    timers.AddUpdate(key, [weak, from, target, duration, elapsed, key] {
        auto bar = weak.lock();
        if (!bar || bar->isDisposed()) return Stage::inst().timers().Remove(key);
        *elapsed += engine::Time::unscaledDeltaTime();
        // Capped at 1 so the last step lands on the target: from 0 to 100 over 2 seconds, 0.5
        // seconds in gives t 0.25 and value 25.
        const float t = std::min(1.0f, *elapsed / duration);
        bar->value_ = from + (target - from) * t;
        bar->Update();
        if (t >= 1.0f) Stage::inst().timers().Remove(key);
    });
}

void GProgressBar::Update() {
    const double p = percent();
    if (auto bar = GetChild("bar")) {
        const float w = static_cast<float>(std::round(barMaxWidth_ * p));
        bar->setWidth(w);
        // Keeps the right edge fixed: start 10, full width 200 and w 50 put x at 160, and the edge
        // stays at 210.
        if (reverse) bar->setX(barStartX_ + barMaxWidth_ - w);
    }
    if (auto title = std::dynamic_pointer_cast<GTextField>(GetChild("title"))) {
        auto num = [](double v) {
            const double r = std::round(v);
            return std::to_string(static_cast<long long>(r));
        };
        switch (titleType) {
            case TitleType::Percent: title->setText(num(p * 100) + "%"); break;
            // The texts use the raw value while the bar is clamped, so 150 of 100 reads "150/100"
            // over a full bar.
            case TitleType::ValueAndMax: title->setText(num(value_) + "/" + num(max_)); break;
            case TitleType::Value: title->setText(num(value_)); break;
            case TitleType::Max: title->setText(num(max_)); break;
        }
    }
}

void GProgressBar::HandleSizeChanged() {
    // The bar keeps its margins to the right edge.
    if (GetChild("bar")) {
        // Passes the change in width on to the bar: a full width of 200 grows to 250 when the
        // component goes from 300 to 350.
        barMaxWidth_ = std::max(0.0f, barMaxWidth_ + width() - lastWidth_);
        Update();
    }
    lastWidth_ = width();
}

void GProgressBar::ConstructExtension(const ComponentData& d) {
    titleType = d.titleType <= 3 ? static_cast<TitleType>(d.titleType) : TitleType::Percent;
    reverse = d.reverse;
    if (auto bar = GetChild("bar")) {
        // Must be read before Update shrinks the bar, because the authored width stands for 100
        // percent.
        barMaxWidth_ = bar->width();
        barStartX_ = bar->x();
    }
    lastWidth_ = width();
    Update();
}

void GProgressBar::Setup_AfterAdd(const ObjectData& d) {
    GComponent::Setup_AfterAdd(d);
    min_ = d.min;
    max_ = d.max;
    value_ = d.value;
    Update();
}

void GProgressBar::Dispose() {
    // The stage may already be gone at shutdown, and asking for its instance is avoided then.
    if (tweenKey_ && Stage::exists()) Stage::inst().timers().Remove(tweenKey_);
    GComponent::Dispose();
}

}  // namespace stalwyn::ui
