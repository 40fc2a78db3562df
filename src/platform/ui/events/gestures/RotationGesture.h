#pragma once
// Two fingers on the host turning: rotation is the angle (degrees, clockwise) of the line between
// them now against the start, delta the change since the last move.
#include "platform/ui/events/gestures/Gesture.h"

namespace stalwyn::ui {

class RotationGesture : public Gesture {
public:
    static std::shared_ptr<RotationGesture> Create(const std::shared_ptr<GObject>& host);
    explicit RotationGesture(const std::shared_ptr<GObject>& host) : Gesture(host) {}

    float rotation = 0;
    float delta = 0;

protected:
    void OnTouchBegin(EventContext& context) override;
    void OnTouchMove(EventContext& context) override;
    void OnTouchEnd(EventContext& context) override;

private:
    float Angle() const;
    bool started_ = false;
    int ids_[2] = {-1, -1};
    float startAngle_ = 0;
};

}  // namespace stalwyn::ui
