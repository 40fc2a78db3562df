/*
 * Adds a draggable grip to the progress bar. Touches on the grip or the bar become a fraction of
 * the full bar width, ValueAt turns that into a value, and SetValueByUser applies it and raises
 * the change event. dragTouch_ holds the id of the dragging touch, or a negative number when there
 * is none.
 */
#include "platform/ui/widgets/controls/GSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/events/EventContext.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

namespace {
// Its address, not its value, identifies this class's listeners in the CallbackKey.
constexpr char kSliderTag = 0;
}  // namespace

void GSlider::SetValueByUser(double v) {
    // std::clamp requires min_ not to exceed max_.
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    // Moves that leave the value unchanged, common with whole numbers, raise no event.
    if (v == value_) return;
    setValue(v);
    DispatchEvent(events::kChanged);
}

double GSlider::ValueAt(double fraction) const {
    // With a range of 0 to 200, fraction 0.25 gives 50, or 150 when reversed.
    if (reverse) fraction = 1.0 - fraction;
    return min_ + (max_ - min_) * std::clamp(fraction, 0.0, 1.0);
}

void GSlider::ConstructExtension(const ComponentData& d) {
    auto grip = GetChild("grip");
    // The grip is authored where the bar's full length ends; it keeps that distance to the end
    // of the bar as the value changes.
    if (auto bar = GetChild("bar"); grip && bar)
        gripOffset_ = grip->x() - (reverse || d.reverse ? bar->x() : bar->x() + bar->width());
    // The offset and grip_ must be ready before the base call, whose virtual Update resizes the
    // bar and already places the grip. The base also sets reverse, which is why d.reverse is
    // consulted above.
    grip_ = grip;
    GProgressBar::ConstructExtension(d);
    std::weak_ptr<GSlider> weak = std::static_pointer_cast<GSlider>(shared_from_this());
    const CallbackKey key{this, &kSliderTag};
    if (grip) {
        grip->AddEventListener(events::kTouchBegin, [weak](EventContext& c) { if (auto s = weak.lock()) s->OnGripTouchBegin(c); }, key);
        grip->AddEventListener(events::kTouchMove, [weak](EventContext& c) { if (auto s = weak.lock()) s->OnGripTouchMove(c); }, key);
        grip->AddEventListener(events::kTouchEnd, [weak](EventContext& c) { if (auto s = weak.lock()) s->OnGripTouchEnd(c); }, key);
    }
    AddEventListener(events::kTouchBegin, [weak](EventContext& c) { if (auto s = weak.lock()) s->OnBarTouchBegin(c); }, key);
}

void GSlider::Update() {
    GProgressBar::Update();
    auto grip = grip_.lock();
    if (!grip) return;
    const float w = static_cast<float>(std::round(barMaxWidth_ * percent()));
    const float end = reverse ? barStartX_ + barMaxWidth_ - w : barStartX_ + w;
    // For start 10, full width 200, 50 percent and offset -8, the end is 110 and the grip sits at
    // 102.
    grip->setX(end + gripOffset_);
}

void GSlider::OnGripTouchBegin(EventContext& c) {
    if (grayed() || dragTouch_ >= 0) return;
    dragTouch_ = c.inputEvent.touchId;
    dragStartX_ = GlobalToLocal({c.inputEvent.x, c.inputEvent.y}).x;
    // Stored as a fraction from the left edge; ValueAt flips it back for a reversed slider.
    dragStartPercent_ = reverse ? 1.0 - percent() : percent();
    c.CaptureTouch();
    // The bar under the grip does not jump to the touch.
    c.StopPropagation();
}

void GSlider::OnGripTouchMove(EventContext& c) {
    if (dragTouch_ < 0 || c.inputEvent.touchId != dragTouch_ || !(barMaxWidth_ > 0)) return;
    const float x = GlobalToLocal({c.inputEvent.x, c.inputEvent.y}).x;
    // Moves relative to where the drag began, so the grip does not jump under the finger: starting
    // at 0.5, 40 of 200 to the right gives 0.7.
    SetValueByUser(ValueAt(dragStartPercent_ + (x - dragStartX_) / barMaxWidth_));
}

void GSlider::OnGripTouchEnd(EventContext& c) {
    // Another finger lifting does not end the drag.
    if (c.inputEvent.touchId == dragTouch_) dragTouch_ = -1;
}

void GSlider::OnBarTouchBegin(EventContext& c) {
    if (!changeOnClick || grayed() || dragTouch_ >= 0 || !(barMaxWidth_ > 0)) return;
    const float x = GlobalToLocal({c.inputEvent.x, c.inputEvent.y}).x;
    // Unlike a drag, a touch on the bar is absolute, measured from the bar's left edge.
    SetValueByUser(ValueAt((x - barStartX_) / barMaxWidth_));
}

}  // namespace stalwyn::ui
