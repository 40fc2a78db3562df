/*
 * Follows the direction of the line between two touches and reports how far it has turned since
 * the second one landed. The pair of ids and the starting angle are fixed at the begin, and moves
 * and lifts of other touches are ignored.
 */
#include "platform/ui/events/gestures/RotationGesture.h"

#include <cmath>

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

std::shared_ptr<RotationGesture> RotationGesture::Create(const std::shared_ptr<GObject>& host) {
    auto g = std::make_shared<RotationGesture>(host);
    g->Attach();
    return g;
}

float RotationGesture::Angle() const {
    Stage& stage = Stage::inst();
    const Vector2 d = stage.GetTouchPosition(ids_[1]) - stage.GetTouchPosition(ids_[0]);
    // atan2 returns radians and the factor converts them to degrees, so the result lies between
    // -180 and 180; d = (0, 10) gives 90.
    return std::atan2(d.y, d.x) * 57.29578f;
}

void RotationGesture::OnTouchBegin(EventContext& context) {
    context.CaptureTouch();
    auto h = host();
    if (!h || started_ || TouchCount(*h) != 2) return;
    const auto ids = TouchIdsOn(*h);
    if (ids.size() != 2) return;
    ids_[0] = ids[0];
    ids_[1] = ids[1];
    startAngle_ = Angle();
    started_ = true;
    rotation = delta = 0;
    DispatchEvent(events::kGestureBegin);
}

void RotationGesture::OnTouchMove(EventContext& context) {
    const int id = context.inputEvent.touchId;
    if (!started_ || (id != ids_[0] && id != ids_[1])) return;
    // The difference can jump when the line crosses the 180 degree seam, so it is brought back by
    // full turns. A start of 170 and a current angle of -170 give -340, which becomes 20.
    float r = Angle() - startAngle_;
    while (r > 180) r -= 360;
    while (r < -180) r += 360;
    delta = r - rotation;
    rotation = r;
    DispatchEvent(events::kGestureMove);
}

void RotationGesture::OnTouchEnd(EventContext& context) {
    const int id = context.inputEvent.touchId;
    if (!started_ || (id != ids_[0] && id != ids_[1])) return;
    started_ = false;
    DispatchEvent(events::kGestureEnd);
}

}  // namespace stalwyn::ui
