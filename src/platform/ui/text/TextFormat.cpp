/*
 * Reorders a format's gradient corners for drawing, or repeats its plain colour four times.
 */
#include "platform/ui/text/TextFormat.h"

namespace stalwyn::ui {

std::array<Color, 4> TextFormat::CornerColors() const {
    if (gradientColor) {
        const auto& g = *gradientColor;
        return {g[1], g[0], g[2], g[3]};
    }
    return {color, color, color, color};
}

}  // namespace stalwyn::ui
