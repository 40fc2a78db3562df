/*
 * Keeps an image's fill amount in range and decides whether its node can stop a ray cast.
 */
#include "platform/eventsystem/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace stalwyn::eventsystem {

void Image::setFillAmount(float amount) {
    // std::clamp would hand a NaN back unchanged, so it is caught first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::IsRaycastTarget(const engine::Node* node) {
    if (node == nullptr) return false;
    for (const auto& image : node->GetComponents<Image>())
        if (image->isActiveAndEnabled() && !image->raycastTarget) return false;
    return true;
}

}  // namespace stalwyn::eventsystem
