#pragma once
// Holding a touch on the host: after `trigger` seconds onBegin, then onAction every `interval`
// seconds (once only when `once`); moving further than holdRangeRadius or lifting ends it (onEnd
// when it had begun).
#include "platform/ui/events/gestures/Gesture.h"

namespace stalwyn::ui {

class LongPressGesture : public Gesture {
public:
    static constexpr float kTrigger = 1.5f;
    static constexpr float kInterval = 1.0f;

    static std::shared_ptr<LongPressGesture> Create(const std::shared_ptr<GObject>& host);
    explicit LongPressGesture(const std::shared_ptr<GObject>& host) : Gesture(host) {}
    ~LongPressGesture() override;

    float trigger = kTrigger;
    float interval = kInterval;
    bool once = false;
    float holdRangeRadius = 50;

    void Cancel();
    void Dispose() override;

protected:
    void OnTouchBegin(EventContext& context) override;
    void OnTouchMove(EventContext& context) override;
    void OnTouchEnd(EventContext& context) override;

private:
    void OnTimer();
    uint64_t timerKey_ = 0;
    bool started_ = false;
    int touchId_ = -1;
    Vector2 startPoint_{0};
};

}  // namespace stalwyn::ui
