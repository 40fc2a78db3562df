#pragma once
// A render target: the headless engine keeps its size and format; nothing is drawn into it.
#include <memory>

#include "platform/engine/Object.h"

namespace stalwyn::engine {

class RenderTexture : public Object {
public:
    RenderTexture(int width, int height, int depthBits = 24)
        : Object("RenderTexture"), width_(width), height_(height), depth_(depthBits) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }
    /// Frees the GPU side; the texture can be created again.
    void Release() { created_ = false; }

private:
    int width_, height_, depth_;
    bool created_ = false;
};

}  // namespace stalwyn::engine
