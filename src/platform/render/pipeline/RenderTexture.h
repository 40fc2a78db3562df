#pragma once
// A render target: the headless engine keeps its size and the parameters it was created with;
// nothing is drawn into it. RenderTexture::active is the render target that drawing goes to
// (null: the screen); code that renders elsewhere saves it, sets its own and puts it back.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Object.h"

namespace stalwyn::engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, R8 = 16, RGB111110Float = 22 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture : public Object {
public:
    RenderTexture(int width, int height, int depthBits = 24)
        : Object("RenderTexture"), width_(width), height_(height), depth_(depthBits) {}
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
        : Object("RenderTexture"), width_(width), height_(height), depth_(depthBits), format_(format) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }
    /// Frees the GPU side; the texture can be created again.
    void Release() { created_ = false; }

    // --- creation parameters (set before Create) ------------------------------------------------
    RenderTextureFormat format() const { return format_; }
    int antiAliasing = 1;  // samples: 1, 2, 4 or 8
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    bool useMipMap = false;
    bool autoGenerateMips = true;

    // --- the active render target ---------------------------------------------------------------
    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> target);
    /// Clears the active target (recorded: the last clear's flags and colour).
    static void ClearActive(bool clearDepth, bool clearColor, float r, float g, float b, float a);
    struct ClearRecord {
        std::weak_ptr<RenderTexture> target;
        bool depth = false, color = false;
        float r = 0, g = 0, b = 0, a = 0;
        int64_t count = 0;
    };
    static const ClearRecord& lastClear();

private:
    int width_, height_, depth_;
    RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
    bool created_ = false;
};

/// A render-target handle of the render pipeline: names a render texture it allocated, until
/// released.
class RenderTargetHandle {
public:
    explicit RenderTargetHandle(std::shared_ptr<RenderTexture> texture, std::string name = {})
        : texture_(std::move(texture)), name_(std::move(name)) {}
    const std::shared_ptr<RenderTexture>& rt() const { return texture_; }
    const std::string& name() const { return name_; }
    bool released() const { return released_; }
    /// Releases the texture it holds; again does nothing.
    void Release() {
        if (released_) return;
        released_ = true;
        if (texture_) texture_->Release();
        texture_.reset();
    }

private:
    std::shared_ptr<RenderTexture> texture_;
    std::string name_;
    bool released_ = false;
};

}  // namespace stalwyn::engine
