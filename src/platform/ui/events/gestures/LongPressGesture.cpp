/*
 * Turns one held touch into begin, action and end events through a shared timer key. A touch begin
 * starts a one-shot timer, whose callback sends the first events and, unless the gesture is set to
 * fire once, adds the repeating timer. Lifting the finger or moving too far goes through Cancel,
 * which stops the timer and closes a press that had begun.
 */
#include "platform/ui/events/gestures/LongPressGesture.h"

#include <glm/geometric.hpp>

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

std::shared_ptr<LongPressGesture> LongPressGesture::Create(const std::shared_ptr<GObject>& host) {
    auto g = std::make_shared<LongPressGesture>(host);
    g->Attach();
    return g;
}

LongPressGesture::~LongPressGesture() = default;

void LongPressGesture::OnTouchBegin(EventContext& context) {
    // A press still open from an earlier touch gets its end event here, before its touch id is
    // overwritten.
    Cancel();
    touchId_ = context.inputEvent.touchId;
    startPoint_ = {context.inputEvent.x, context.inputEvent.y};
    context.CaptureTouch();
    Timers& timers = Stage::inst().timers();
    if (!timerKey_) timerKey_ = timers.NewKey();
    // The timer holds only a weak pointer, so a pending press doesn't keep the gesture alive.
    std::weak_ptr<LongPressGesture> weak = std::static_pointer_cast<LongPressGesture>(shared_from_this());
    timers.Add(trigger, 1, timerKey_, [weak] {
        if (auto g = weak.lock()) g->OnTimer();
    });
}

void LongPressGesture::OnTimer() {
    auto keep = shared_from_this();
    Timers& timers = Stage::inst().timers();
    if (!started_) {
        started_ = true;
        DispatchEvent(events::kGestureBegin);
        if (!once) {
            std::weak_ptr<LongPressGesture> weak = std::static_pointer_cast<LongPressGesture>(shared_from_this());
            timers.Add(interval, 0, timerKey_, [weak] {
                if (auto g = weak.lock()) g->DispatchEvent(events::kGestureAction);
            });
        }
    }
    // Runs with or without repeating, so a press that begins also gives one action at once.
    DispatchEvent(events::kGestureAction);
}

void LongPressGesture::OnTouchMove(EventContext& context) {
    if (context.inputEvent.touchId != touchId_ || touchId_ < 0) return;
    const Vector2 p{context.inputEvent.x, context.inputEvent.y};
    if (glm::distance(p, startPoint_) > holdRangeRadius) Cancel();
}

void LongPressGesture::OnTouchEnd(EventContext& context) {
    if (context.inputEvent.touchId != touchId_) return;
    Cancel();
}

void LongPressGesture::Cancel() {
    if (timerKey_ && Stage::exists()) Stage::inst().timers().Remove(timerKey_);
    touchId_ = -1;
    // Cleared before the dispatch, so a listener that calls Cancel again doesn't cause a second
    // end event. A touch released before the trigger time ends silently.
    if (started_) {
        started_ = false;
        DispatchEvent(events::kGestureEnd);
    }
}

void LongPressGesture::Dispose() {
    if (timerKey_ && Stage::exists()) Stage::inst().timers().Remove(timerKey_);
    Gesture::Dispose();
}

}  // namespace stalwyn::ui
