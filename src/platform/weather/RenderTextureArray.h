#pragma once
// A render texture with several slices (a 2D texture array): colour or depth, its size, slice
// count and sampling settings, and whether the GPU side exists. Nothing is drawn into it.
#include <string>

#include "platform/engine/Object.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::render {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class RenderTextureArray : public engine::Object {
public:
    RenderTextureArray(int width, int height, int slices, bool depthFormat, int depthBits)
        : Object("RenderTextureArray"), width_(width), height_(height), slices_(slices), depthFormat_(depthFormat),
          depthBits_(depthBits) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int volumeDepth() const { return slices_; }
    bool isDepthFormat() const { return depthFormat_; }
    int depthBits() const { return depthBits_; }
    bool sRGB = false;
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }
    /// Frees the GPU side (a lost device does the same); Create makes it again.
    void Release() { created_ = false; }

private:
    int width_, height_, slices_;
    bool depthFormat_;
    int depthBits_;
    bool created_ = false;
};

}  // namespace stalwyn::render
