/*
 * Applies a user's value after clamping and rounding, and dispatches the change event only if the
 * result differs: with whole numbers, 3.4 on a slider at 3 does nothing.
 */
#include "platform/ui/widgets/GSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {

void GSlider::SetValueByUser(double v) {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    setValue(v);
    DispatchEvent(events::kChanged);
}

}  // namespace stalwyn::ui
