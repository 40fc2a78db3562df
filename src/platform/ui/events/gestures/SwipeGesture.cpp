/*
 * Tracks a single touch from its begin to its lift and derives offsets and speed from the points
 * it passes. The begin only records the starting state; the first accepted move opens the gesture,
 * so a plain tap sends no events.
 */
#include "platform/ui/events/gestures/SwipeGesture.h"

#include <glm/geometric.hpp>

#include "platform/engine/Time.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

std::shared_ptr<SwipeGesture> SwipeGesture::Create(const std::shared_ptr<GObject>& host) {
    auto g = std::make_shared<SwipeGesture>(host);
    g->Attach();
    return g;
}

void SwipeGesture::OnTouchBegin(EventContext& context) {
    auto h = host();
    if (!h) return;
    if (TouchCount(*h) > 1) {
        // Clearing touching_ too makes the first finger's later moves and lift do nothing, so a
        // swipe ended this way gives no action event.
        if (touching_ && started_) {
            started_ = touching_ = false;
            DispatchEvent(events::kGestureEnd);
        }
        return;
    }
    context.CaptureTouch();
    touching_ = true;
    started_ = false;
    touchId_ = context.inputEvent.touchId;
    start_ = last_ = {context.inputEvent.x, context.inputEvent.y};
    lastTime_ = engine::Time::unscaledTime();
    delta = position = velocity = Vector2(0);
}

void SwipeGesture::OnTouchMove(EventContext& context) {
    if (!touching_ || context.inputEvent.touchId != touchId_) return;
    // A move while more than one touch is on the host is ignored.
    auto h = host();
    if (h && TouchCount(*h) > 1) return;
    const Vector2 p{context.inputEvent.x, context.inputEvent.y};
    delta = p - last_;
    position = p - start_;
    const double now = engine::Time::unscaledTime();
    const float dt = static_cast<float>(now - lastTime_);
    // A delta of 30 pixels in 0.02 seconds gives 1500; two moves at the same time value give zero
    // instead of a division by zero.
    velocity = dt > 0 ? delta / dt : Vector2(0);
    last_ = p;
    lastTime_ = now;
    if (!started_) {
        started_ = true;
        DispatchEvent(events::kGestureBegin);
    }
    DispatchEvent(events::kGestureMove);
}

void SwipeGesture::OnTouchEnd(EventContext& context) {
    if (!touching_ || context.inputEvent.touchId != touchId_) return;
    touching_ = false;
    if (!started_) return;
    started_ = false;
    position = Vector2(context.inputEvent.x, context.inputEvent.y) - start_;
    DispatchEvent(events::kGestureEnd);
    // The straight line from start to lift counts, not the path length: with the default 80, an
    // offset of (60, 60) is about 84.9 and qualifies, while sliding out and back does not.
    if (glm::length(position) >= actionDistance) DispatchEvent(events::kGestureAction);
}

}  // namespace stalwyn::ui
