/*
 * Measures the distance between two touches on the host and reports its ratio to the distance at
 * the start. A touch begin that brings the host to exactly two touches fixes the pair of ids and
 * the starting distance; moves and lifts count only for that pair.
 */
#include "platform/ui/events/gestures/PinchGesture.h"

#include <glm/geometric.hpp>

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

std::shared_ptr<PinchGesture> PinchGesture::Create(const std::shared_ptr<GObject>& host) {
    auto g = std::make_shared<PinchGesture>(host);
    g->Attach();
    return g;
}

float PinchGesture::Distance() const {
    Stage& stage = Stage::inst();
    return glm::distance(stage.GetTouchPosition(ids_[0]), stage.GetTouchPosition(ids_[1]));
}

void PinchGesture::OnTouchBegin(EventContext& context) {
    context.CaptureTouch();
    auto h = host();
    if (!h || started_ || TouchCount(*h) != 2) return;
    const auto ids = TouchIds(*h);
    if (ids.size() != 2) return;
    ids_[0] = ids[0];
    ids_[1] = ids[1];
    startDistance_ = Distance();
    // Later moves divide by this distance, so two touches at the same point don't start a pinch.
    if (!(startDistance_ > 0)) return;
    started_ = true;
    scale = 1;
    delta = 0;
    DispatchEvent(events::kGestureBegin);
}

void PinchGesture::OnTouchMove(EventContext& context) {
    const int id = context.inputEvent.touchId;
    if (!started_ || (id != ids_[0] && id != ids_[1])) return;
    // Followed only while exactly two touches are on the host.
    auto h = host();
    if (!h || TouchCount(*h) != 2) return;
    // With a start distance of 100, a move to 150 gives scale 1.5 and delta 0.5; a further move to
    // 180 gives scale 1.8 and delta 0.3.
    const float s = Distance() / startDistance_;
    delta = s - scale;
    scale = s;
    DispatchEvent(events::kGestureMove);
}

void PinchGesture::OnTouchEnd(EventContext& context) {
    const int id = context.inputEvent.touchId;
    if (!started_ || (id != ids_[0] && id != ids_[1])) return;
    started_ = false;
    ids_[0] = ids_[1] = -1;
    DispatchEvent(events::kGestureEnd);
}

}  // namespace stalwyn::ui
