/*
 * Computes a size for each axis from the content's sizes and hands it to the setter only when it
 * differs from the current one.
 */
#include "platform/eventsystem/LayoutSizeFitter.h"

#include <algorithm>

namespace stalwyn::eventsystem {
namespace {

float Fit(LayoutSizeFitter::FitMode mode, float current, float minimum, float preferred) {
    switch (mode) {
        case LayoutSizeFitter::FitMode::MinSize:
            return std::max(0.0f, minimum);
        case LayoutSizeFitter::FitMode::PreferredSize:
            // Preferred never undercuts the minimum.
            return std::max({0.0f, minimum, preferred});
        default:
            return current;
    }
}

}  // namespace

Vector2 LayoutSizeFitter::SetLayout() {
    const Vector2 current = currentSize ? currentSize() : Vector2(0.0f);
    if (!content || !setSize) return current;
    // Returning here spares measuring the content when neither axis would use it.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)
        return current;
    const ContentSizes sizes = content();
    const Vector2 fitted(Fit(horizontalFit, current.x, sizes.minimum.x, sizes.preferred.x),
                         Fit(verticalFit, current.y, sizes.minimum.y, sizes.preferred.y));
    // Since this runs every LateUpdate, a settled size must not reach the setter again each frame.
    if (fitted != current) setSize(fitted);
    return fitted;
}

}  // namespace stalwyn::eventsystem
