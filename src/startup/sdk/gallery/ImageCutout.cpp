#include "startup/sdk/gallery/ImageCutout.h"

#include <algorithm>
#include <cmath>

namespace stalwyn {

namespace {

/// floor() without the library call the baseline instruction set needs for it.
inline int FastFloor(float x) {
    constexpr float kLimit = 1 << 30;
    if (!(x > -kLimit && x < kLimit)) return x < 0 ? -(1 << 30) : (1 << 30);
    const int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

}  // namespace

int CutoutSide(float natural) {
    const float rounded = std::nearbyint(natural);  // the default mode rounds halves to even
    if (!(rounded >= 1.0f)) return 1;
    return rounded > static_cast<float>(engine::Texture2D::kMaxSide) ? engine::Texture2D::kMaxSide
                                                                      : static_cast<int>(rounded);
}

std::array<float, 4> SampleBilinear(const engine::Texture2D& atlas, Vector2 p) {
    const int w = atlas.width(), h = atlas.height();
    const float x = p.x * static_cast<float>(w) - 0.5f;
    const float y = p.y * static_cast<float>(h) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    const auto clampX = [w](float v) { return std::clamp(static_cast<int>(v), 0, w - 1); };
    const auto clampY = [h](float v) { return std::clamp(static_cast<int>(v), 0, h - 1); };
    const int x0 = clampX(fx), x1 = clampX(fx + 1), y0 = clampY(fy), y1 = clampY(fy + 1);
    const uint8_t* px = atlas.pixels().data();
    const auto at = [&](int xx, int yy, int c) {
        return static_cast<float>(px[(static_cast<size_t>(yy) * w + xx) * 4 + c]);
    };
    std::array<float, 4> out{};
    for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
        const float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
        out[c] = top + (bottom - top) * ty;
    }
    return out;
}

std::shared_ptr<engine::Texture2D> RebuildTextureFromAtlas(const engine::Texture2D& atlas, const CutoutSource& source) {
    const int width = CutoutSide(source.naturalWidth);
    const int height = CutoutSide(source.naturalHeight);
    auto out = std::make_shared<engine::Texture2D>(width, height);
    const int aw = atlas.width(), ah = atlas.height();
    if (aw <= 0 || ah <= 0) return out;
    const Rect& dr = source.drawRect;
    const auto& uv = source.uv;
    const uint8_t* src = atlas.pixels().data();
    uint8_t* dst = out->pixels().data();
    const float fw = static_cast<float>(aw), fh = static_cast<float>(ah);
    const float invWidth = 1.0f / dr.width;
    for (int r = 0; r < height; ++r) {
        // Output rows run from the top; the draw rectangle's y from the bottom.
        const float v = (static_cast<float>(height - r) - 0.5f - dr.y) / dr.height;
        if (!(v >= 0.0f && v <= 1.0f)) continue;
        const Vector2 left = uv[1] + v * (uv[0] - uv[1]);
        const Vector2 span = uv[2] + v * (uv[3] - uv[2]) - left;
        uint8_t* row = dst + static_cast<size_t>(r) * width * 4;
        for (int c = 0; c < width; ++c) {
            const float u = (static_cast<float>(c) + 0.5f - dr.x) * invWidth;
            if (!(u >= 0.0f && u <= 1.0f)) continue;
            // Bilinear between the four texel centres around the point, clamped at the edges.
            const float x = (left.x + u * span.x) * fw - 0.5f;
            const float y = (left.y + u * span.y) * fh - 0.5f;
            const int ix = FastFloor(x), iy = FastFloor(y);
            const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
            const int x0 = std::clamp(ix, 0, aw - 1), x1 = std::clamp(ix + 1, 0, aw - 1);
            const int y0 = std::clamp(iy, 0, ah - 1), y1 = std::clamp(iy + 1, 0, ah - 1);
            const uint8_t* p00 = src + (static_cast<size_t>(y0) * aw + x0) * 4;
            const uint8_t* p10 = src + (static_cast<size_t>(y0) * aw + x1) * 4;
            const uint8_t* p01 = src + (static_cast<size_t>(y1) * aw + x0) * 4;
            const uint8_t* p11 = src + (static_cast<size_t>(y1) * aw + x1) * 4;
            // Weights in 1/256 steps: exact at texel centres, within one level of the float blend.
            const uint32_t wx = static_cast<uint32_t>(tx * 256.0f + 0.5f), wy = static_cast<uint32_t>(ty * 256.0f + 0.5f);
            uint8_t* p = row + static_cast<size_t>(c) * 4;
            for (int k = 0; k < 4; ++k) {
                const uint32_t top = p00[k] * (256 - wx) + p10[k] * wx;
                const uint32_t bottom = p01[k] * (256 - wx) + p11[k] * wx;
                p[k] = static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
            }
        }
    }
    return out;
}

}  // namespace stalwyn
