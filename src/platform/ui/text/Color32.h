#pragma once
// A colour of four 8-bit channels, as text meshes store their vertex colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;

    /// Channels from 0..1 floats, clamped, rounded to the nearest step.
    static Color32 From(const Color& c) {
        auto ch = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace stalwyn::ui
