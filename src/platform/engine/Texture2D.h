#pragma once
// A texture in CPU memory: width x height pixels of RGBA32, rows from the top of the image down.
// Pictures from files or servers arrive as PNG or JPEG bytes and are decoded in place; the
// texture takes the picture's own size.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Object.h"

namespace stalwyn::engine {

class Texture2D : public Object {
public:
    /// Largest side and largest pixel count a decoded picture may have; bigger ones are refused
    /// rather than allocated, since the bytes come from outside.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

    /// A texture of the given size (negative sizes count as 0), every pixel transparent black.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// 4 bytes (R, G, B, A) per pixel, row by row from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    /// Decodes PNG or JPEG bytes into this texture, which takes the picture's size. False, with
    /// the texture left as it was, for bytes that are no picture of either kind (or too big).
    bool LoadImage(std::span<const uint8_t> bytes);
    /// The texture as PNG bytes; empty for a texture with no pixels.
    std::vector<uint8_t> EncodeToPNG() const;

    /// The engine's stock textures, 4 x 4 of one colour, made once per engine run: opaque white,
    /// opaque black, and mid grey in linear space (every channel 128).
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();
    static std::shared_ptr<Texture2D> linearGrayTexture();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace stalwyn::engine
