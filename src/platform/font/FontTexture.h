#pragma once
// The atlas texture of an engine dynamic font: one channel (Alpha8) of glyph coverage, readable
// on the CPU. Its instance id identifies it to batching.
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"

namespace stalwyn::font {

class FontTexture final : public engine::Object {
public:
    FontTexture(int width, int height) : width_(width), height_(height), alpha_(size_t(width) * height, 0) {}
    int width() const { return width_; }
    int height() const { return height_; }
    /// width x height coverage values, rows from the top.
    const std::vector<uint8_t>& alpha() const { return alpha_; }
    std::vector<uint8_t>& alpha() { return alpha_; }

private:
    int width_, height_;
    std::vector<uint8_t> alpha_;
};

}  // namespace stalwyn::font
