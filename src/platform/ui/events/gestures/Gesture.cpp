/*
 * Connects a gesture to its host: touch events raised on the host are passed to the subclass's
 * handlers while the gesture is enabled, and the gesture's own events are reached through listener
 * objects made on demand. Host and gesture refer to each other only weakly here, so neither keeps
 * the other alive. Attach must follow construction, and Dispose undoes it.
 */
#include "platform/ui/events/gestures/Gesture.h"

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
// Only the address matters: paired with the gesture's own address it forms the key under which the
// host's listeners are found again.
constexpr char kGestureTag = 0;
}

Gesture::Gesture(const std::shared_ptr<GObject>& host) : host_(host) {}

int Gesture::DefaultTouchCount(GObject& host) {
    return static_cast<int>(TouchIdsOn(host).size());
}

// This hook and the one for the ids are independent; replace both together, or the count and the
// ids may disagree.
int Gesture::TouchCount(GObject& host) {
    return touchCountOnHost ? touchCountOnHost(host) : DefaultTouchCount(host);
}

std::vector<int> Gesture::TouchIds(GObject& host) {
    return touchIdsOnHost ? touchIdsOnHost(host) : TouchIdsOn(host);
}

// Empty when there is no stage yet or the host has no display object.
std::vector<int> Gesture::TouchIdsOn(GObject& host) {
    std::vector<int> out;
    if (!Stage::exists() || !host.displayObject()) return out;
    Stage& stage = Stage::inst();
    int ids[Stage::kMaxTouches];
    const int n = stage.GetAllTouch(ids);
    for (int i = 0; i < n; ++i) {
        DisplayObject* target = stage.GetTouchTarget(ids[i]);
        if (target && target->IsDescendantOf(host.displayObject().get())) out.push_back(ids[i]);
    }
    return out;
}

// Made on first use and then kept, so callers share one object. It needs a gesture already owned
// by a shared_ptr: weak_from_this() is empty before that, and the kept listener would stay without
// an owner.
std::shared_ptr<EventListener> Gesture::onBegin() {
    if (!onBegin_) onBegin_ = std::make_shared<EventListener>(weak_from_this(), events::kGestureBegin);
    return onBegin_;
}
std::shared_ptr<EventListener> Gesture::onMove() {
    if (!onMove_) onMove_ = std::make_shared<EventListener>(weak_from_this(), events::kGestureMove);
    return onMove_;
}
std::shared_ptr<EventListener> Gesture::onEnd() {
    if (!onEnd_) onEnd_ = std::make_shared<EventListener>(weak_from_this(), events::kGestureEnd);
    return onEnd_;
}
std::shared_ptr<EventListener> Gesture::onAction() {
    if (!onAction_) onAction_ = std::make_shared<EventListener>(weak_from_this(), events::kGestureAction);
    return onAction_;
}

// shared_from_this() throws inside a constructor, which is why the creator calls this afterwards.
void Gesture::Attach() {
    auto h = host_.lock();
    if (!h) return;
    std::weak_ptr<Gesture> weak = std::static_pointer_cast<Gesture>(shared_from_this());
    const CallbackKey key{this, &kGestureTag};
    h->AddEventListener(
        events::kTouchBegin,
        [weak](EventContext& c) {
            if (auto g = weak.lock(); g && g->enabled) g->OnTouchBegin(c);
        },
        key);
    // Move and end reach the host as a touch monitor (the begin handler captures the touch).
    h->AddEventListener(
        events::kTouchMove,
        [weak](EventContext& c) {
            if (auto g = weak.lock(); g && g->enabled) g->OnTouchMove(c);
        },
        key);
    h->AddEventListener(
        events::kTouchEnd,
        [weak](EventContext& c) {
            if (auto g = weak.lock(); g && g->enabled) g->OnTouchEnd(c);
        },
        key);
}

// The host must still be reachable for the removals, so its reference is reset last. A second call
// finds no host and only clears the gesture's own listeners.
void Gesture::Dispose() {
    if (auto h = host_.lock()) {
        const CallbackKey key{this, &kGestureTag};
        h->RemoveEventListener(events::kTouchBegin, key);
        h->RemoveEventListener(events::kTouchMove, key);
        h->RemoveEventListener(events::kTouchEnd, key);
    }
    RemoveEventListeners();
    host_.reset();
}

}  // namespace stalwyn::ui
