#pragma once
// One event on its way through the display tree: its type, the object it started at, the
// dispatcher whose listener runs now, its data and the input that caused it.
#include <memory>
#include <string>
#include <variant>

#include "platform/ui/events/EventType.h"

namespace stalwyn::ui {

class EventDispatcher;

/// The touch, mouse or key input behind an event; stage coordinates (pixels, y down).
struct InputEvent {
    float x = 0.0f;
    float y = 0.0f;
    int touchId = -1;
    int clickCount = 0;
    int button = 0;
    int keyCode = 0;
    float mouseWheelDelta = 0.0f;
    bool isDoubleClick() const { return clickCount == 2; }
};

/// What an event carries beside its type.
using EventData = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<EventDispatcher>>;

class EventContext {
public:
    /// The dispatcher whose listeners run now; changes along the bubble chain.
    EventDispatcher* sender = nullptr;
    /// Where the event started.
    std::shared_ptr<EventDispatcher> initiator;
    EventType type;
    EventData data;
    InputEvent inputEvent;
    bool isDefaultPrevented = false;

    /// Listeners of later dispatchers in the chain are not called.
    void StopPropagation() { stopsPropagation_ = true; }
    void PreventDefault() { isDefaultPrevented = true; }
    /// The sender receives this touch's later move and end events even when they happen
    /// outside it.
    void CaptureTouch() { touchCapture_ = true; }

    bool stopsPropagation() const { return stopsPropagation_; }
    bool touchCaptured() const { return touchCapture_; }
    void ResetFlags() {
        stopsPropagation_ = false;
        touchCapture_ = false;
    }

    /// The data as a text, or empty.
    std::string dataText() const;
    /// The data as a number, or 0.
    double dataNumber() const;

private:
    bool stopsPropagation_ = false;
    bool touchCapture_ = false;
};

}  // namespace stalwyn::ui
