#pragma once
// One finger sliding over the host: onBegin once it moved, onMove with the movement since the
// last move (delta) and since the start (position), onEnd when it lifts, then onAction when it
// covered at least actionDistance. A second touch on the host ends it; a touch that begins while
// more than one is on the host is ignored.
#include "platform/ui/events/gestures/Gesture.h"

namespace stalwyn::ui {

class SwipeGesture : public Gesture {
public:
    static std::shared_ptr<SwipeGesture> Create(const std::shared_ptr<GObject>& host);
    explicit SwipeGesture(const std::shared_ptr<GObject>& host) : Gesture(host) {}

    float actionDistance = 80;
    Vector2 delta{0};
    Vector2 position{0};
    /// Pixels per second over the last move.
    Vector2 velocity{0};

protected:
    void OnTouchBegin(EventContext& context) override;
    void OnTouchMove(EventContext& context) override;
    void OnTouchEnd(EventContext& context) override;

private:
    bool touching_ = false;
    bool started_ = false;
    int touchId_ = -1;
    Vector2 start_{0}, last_{0};
    double lastTime_ = 0;
};

}  // namespace stalwyn::ui
