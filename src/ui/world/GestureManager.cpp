/*
 * Hands out pinch, swipe and long-press gestures for live UI objects; only the long press is
 * configured here, between its creation and its return.
 */
#include "ui/world/GestureManager.h"

#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/events/gestures/SwipeGesture.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn {

namespace {
// Tests the pointer first, so isDisposed() is not called through a null object.
bool Usable(const std::shared_ptr<ui::GObject>& o) { return o && !o->isDisposed(); }
}  // namespace

std::shared_ptr<ui::PinchGesture> GestureManager::CreatePinchGesture(const std::shared_ptr<ui::GObject>& object) {
    return Usable(object) ? ui::PinchGesture::Create(object) : nullptr;
}

// 1 is the neutral factor, so a caller that multiplies a size by the result leaves it unchanged
// when there is no gesture.
float GestureManager::GetScale(const std::shared_ptr<ui::PinchGesture>& gesture) { return gesture ? gesture->scale : 1.0f; }

std::shared_ptr<ui::SwipeGesture> GestureManager::CreateSwipeGesture(const std::shared_ptr<ui::GObject>& object) {
    return Usable(object) ? ui::SwipeGesture::Create(object) : nullptr;
}

std::shared_ptr<ui::LongPressGesture> GestureManager::CreateLongPressGesture(const std::shared_ptr<ui::GObject>& object) {
    if (!Usable(object)) return nullptr;
    auto gesture = ui::LongPressGesture::Create(object);
    gesture->once = true;
    gesture->trigger = kLongPressTrigger;
    return gesture;
}

}  // namespace stalwyn
