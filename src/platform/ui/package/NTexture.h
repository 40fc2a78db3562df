#pragma once
// The toolkit's texture wrapper: an engine texture (or, until it arrives, none) with the region
// an image uses, its UV corners and natural size. Released once: listeners of the release hear
// it with the wrapper.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Texture2D;
class RenderTexture;
}

namespace stalwyn::ui {

class NTexture {
public:
    NTexture() = default;
    /// Wraps a texture whole; the wrapper does not destroy it.
    explicit NTexture(std::shared_ptr<engine::Texture2D> texture);

    const std::shared_ptr<engine::Texture2D>& nativeTexture() const { return native_; }
    void setNativeTexture(std::shared_ptr<engine::Texture2D> texture) { native_ = std::move(texture); }

    /// Natural size of what it shows.
    int width = 0;
    int height = 0;
    /// The drawn region in the native texture (pixels) and its UV corners.
    Rect region{0, 0, 0, 0};
    Rect uvRect{0, 0, 1, 1};
    bool rotated = false;
    /// A render texture shown instead of a texture (3D content drawn into the UI); region and
    /// uvRect then describe the part of it shown.
    std::shared_ptr<engine::RenderTexture> nativeRenderTexture;

    using ReleaseListener = std::function<void(NTexture*)>;
    void AddReleaseListener(ReleaseListener listener) { onRelease_.push_back(std::move(listener)); }
    /// Tells the listeners once and drops the texture.
    void Dispose();
    bool isDisposed() const { return disposed_; }

private:
    std::shared_ptr<engine::Texture2D> native_;
    std::vector<ReleaseListener> onRelease_;
    bool disposed_ = false;
};

}  // namespace stalwyn::ui
