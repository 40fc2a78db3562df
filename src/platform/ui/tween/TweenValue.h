#pragma once
// The value a tween carries: up to four numbers.
#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;
    Vector2 vec2() const { return {x, y}; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};

}  // namespace stalwyn::ui
