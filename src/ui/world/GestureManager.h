#pragma once
// GestureManager: the scripts' way to put the toolkit's pinch, swipe and long-press gestures on
// UI objects. A long press made here fires once per press, half a second after it began.
#include <memory>

namespace stalwyn::ui {
class GObject;
class LongPressGesture;
class PinchGesture;
class SwipeGesture;
}  // namespace stalwyn::ui

namespace stalwyn {

class GestureManager {
public:
    static constexpr float kLongPressTrigger = 0.5f;

    /// Null for a null or disposed object (as every operation here).
    static std::shared_ptr<ui::PinchGesture> CreatePinchGesture(const std::shared_ptr<ui::GObject>& object);
    /// The pinch's current scale; 1 for null.
    static float GetScale(const std::shared_ptr<ui::PinchGesture>& gesture);
    static std::shared_ptr<ui::SwipeGesture> CreateSwipeGesture(const std::shared_ptr<ui::GObject>& object);
    static std::shared_ptr<ui::LongPressGesture> CreateLongPressGesture(const std::shared_ptr<ui::GObject>& object);
};

}  // namespace stalwyn
