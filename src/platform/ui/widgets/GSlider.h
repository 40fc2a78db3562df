#pragma once
// A slider: a progress bar the user moves. A value set by the user raises onChanged.
#include "platform/ui/widgets/GProgressBar.h"

namespace stalwyn::ui {

class GSlider : public GProgressBar {
public:
    bool wholeNumbers = false;
    bool changeOnClick = true;

    /// What dragging the grip to `value` does: clamp, round when whole numbers, raise onChanged
    /// when it changed.
    void SetValueByUser(double value);
    std::shared_ptr<EventListener> onChanged() { return GetListener("onChanged"); }
};

}  // namespace stalwyn::ui
