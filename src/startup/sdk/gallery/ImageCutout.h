#pragma once
// Cutting one image out of its atlas: the image's natural size, where it is drawn inside that
// size, and the four UV corners of its region in the atlas (corner 0 top-left, then bottom-left,
// bottom-right, top-right as the image appears; an atlas entry stored rotated has its corners
// shifted). Each output pixel samples the atlas bilinearly at the point its centre maps to; pixels
// outside the draw rectangle stay transparent black.
#include <array>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/engine/Texture2D.h"

namespace stalwyn {

struct CutoutSource {
    float naturalWidth = 0, naturalHeight = 0;
    /// Inside (0, 0, width, height) of the output, y from the bottom.
    Rect drawRect;
    /// UV corners in the atlas, v from the top row of the atlas.
    std::array<Vector2, 4> uv{};
};

/// Width and height of the output: the natural size rounded to the nearest integer, halves to the
/// even neighbour, at least 1.
int CutoutSide(float natural);

/// The image as a new texture (see above), the blend weights in 1/256 steps (exact at texel
/// centres). An atlas without pixels gives a transparent picture.
std::shared_ptr<engine::Texture2D> RebuildTextureFromAtlas(const engine::Texture2D& atlas, const CutoutSource& source);

/// The atlas colour at UV point `p` (v from the top), bilinear between the four nearest texel
/// centres, clamped at the edges; RGBA in 0..255.
std::array<float, 4> SampleBilinear(const engine::Texture2D& atlas, Vector2 p);

}  // namespace stalwyn
