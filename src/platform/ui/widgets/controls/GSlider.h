#pragma once
// A slider: a progress bar the user moves. Its child "grip" follows the end of the bar; dragging
// the grip or (with changeOnClick) pressing the bar sets the value, and a value set by the user
// raises onChanged.
#include "platform/ui/widgets/controls/GProgressBar.h"

namespace stalwyn::ui {

class GSlider : public GProgressBar {
public:
    bool wholeNumbers = false;
    bool changeOnClick = true;

    /// What dragging the grip to `value` does: clamp, round when whole numbers, raise onChanged
    /// when it changed.
    void SetValueByUser(double value);
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }
    /// A touch drags the grip now.
    bool isDragging() const { return dragTouch_ >= 0; }

    void ConstructExtension(const ComponentData& data) override;

protected:
    void Update() override;

private:
    void OnGripTouchBegin(EventContext& context);
    void OnGripTouchMove(EventContext& context);
    void OnGripTouchEnd(EventContext& context);
    void OnBarTouchBegin(EventContext& context);
    /// The value at a fraction of the bar (0 at its start, 1 at its full length).
    double ValueAt(double fraction) const;

    std::weak_ptr<GObject> grip_;
    float gripOffset_ = 0;
    int dragTouch_ = -1;
    float dragStartX_ = 0;
    double dragStartPercent_ = 0;
};

}  // namespace stalwyn::ui
