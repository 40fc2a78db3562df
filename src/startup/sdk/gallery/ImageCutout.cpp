#include "startup/sdk/gallery/ImageCutout.h"

#include <algorithm>
#include <cmath>

namespace stalwyn {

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
    for (int r = 0; r < height; ++r) {
        // Output rows run from the top; the draw rectangle's y from the bottom.
        const float v = (static_cast<float>(height - r) - 0.5f - dr.y) / dr.height;
        if (!(v >= 0.0f && v <= 1.0f)) continue;
        const Vector2 left = uv[1] + v * (uv[0] - uv[1]);
        const Vector2 span = uv[2] + v * (uv[3] - uv[2]) - left;
        uint8_t* row = dst + static_cast<size_t>(r) * width * 4;
        for (int c = 0; c < width; ++c) {
            const float u = (static_cast<float>(c) + 0.5f - dr.x) / dr.width;
            if (!(u >= 0.0f && u <= 1.0f)) continue;
            // Bilinear between the four texel centres around the point, clamped at the edges.
            const float x = (left.x + u * span.x) * fw - 0.5f;
            const float y = (left.y + u * span.y) * fh - 0.5f;
            const float fx = std::floor(x), fy = std::floor(y);
            const float tx = x - fx, ty = y - fy;
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const int x0 = std::clamp(ix, 0, aw - 1), x1 = std::clamp(ix + 1, 0, aw - 1);
            const int y0 = std::clamp(iy, 0, ah - 1), y1 = std::clamp(iy + 1, 0, ah - 1);
            const uint8_t* p00 = src + (static_cast<size_t>(y0) * aw + x0) * 4;
            const uint8_t* p10 = src + (static_cast<size_t>(y0) * aw + x1) * 4;
            const uint8_t* p01 = src + (static_cast<size_t>(y1) * aw + x0) * 4;
            const uint8_t* p11 = src + (static_cast<size_t>(y1) * aw + x1) * 4;
            uint8_t* p = row + static_cast<size_t>(c) * 4;
            for (int k = 0; k < 4; ++k) {
                const float top = p00[k] + (static_cast<float>(p10[k]) - p00[k]) * tx;
                const float bottom = p01[k] + (static_cast<float>(p11[k]) - p01[k]) * tx;
                const float value = top + (bottom - top) * ty;
                p[k] = static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

}  // namespace stalwyn
