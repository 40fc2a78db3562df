#pragma once
// A 2-D affine transform of the display tree (stage space: pixels, y down, angles clockwise).
#include <cmath>

#include "platform/math/MathTypes.h"

namespace stalwyn::ui {

struct Affine2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// this after `inner`: Apply(inner.Apply(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    /// The inverse; a singular transform (a zero scale) maps everything far away.
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {0, 0, 0, 0, INFINITY, INFINITY};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    /// Translation (x, y) of the origin, with scale and rotation (degrees) about the local pivot
    /// point (px, py).
    static Affine2D Compose(float x, float y, float sx, float sy, float degrees, float px, float py) {
        Affine2D m;
        const float r = degrees * 0.017453292f;
        const float cs = degrees == 0.0f ? 1.0f : std::cos(r);
        const float sn = degrees == 0.0f ? 0.0f : std::sin(r);
        m.a = cs * sx;
        m.b = sn * sx;
        m.c = -sn * sy;
        m.d = cs * sy;
        // The pivot stays where it is: origin + pivot = M(pivot) + t.
        m.tx = x + px - (m.a * px + m.c * py);
        m.ty = y + py - (m.b * px + m.d * py);
        return m;
    }
};

}  // namespace stalwyn::ui
