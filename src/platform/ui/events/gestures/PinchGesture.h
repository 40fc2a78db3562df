#pragma once
// Two fingers on the host moving apart or together: scale is the distance now over the distance
// at the start, delta the change since the last move. It starts only with exactly two touches on
// the host and ends when one lifts.
#include "platform/ui/events/gestures/Gesture.h"

namespace stalwyn::ui {

class PinchGesture : public Gesture {
public:
    static std::shared_ptr<PinchGesture> Create(const std::shared_ptr<GObject>& host);
    explicit PinchGesture(const std::shared_ptr<GObject>& host) : Gesture(host) {}

    float scale = 1;
    float delta = 0;

protected:
    void OnTouchBegin(EventContext& context) override;
    void OnTouchMove(EventContext& context) override;
    void OnTouchEnd(EventContext& context) override;

private:
    float Distance() const;
    bool started_ = false;
    int ids_[2] = {-1, -1};
    float startDistance_ = 0;
};

}  // namespace stalwyn::ui
