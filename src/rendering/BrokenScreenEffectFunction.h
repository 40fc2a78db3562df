#pragma once
// The broken-screen effect's capture: Capture takes a colour copy of the main camera's view for
// the effect (bound as the global texture "_CaptureColorTexture"), FinishBroken lets it go.
#include <memory>

namespace stalwyn {

namespace engine {
class RenderTexture;
}

/// The capture state behind the effect: one temporary colour texture of the main camera's pixel
/// size while capturing.
class CameraCapture {
public:
    static constexpr const char* kGlobalTexture = "_CaptureColorTexture";

    /// Enters the capture state and (re)allocates the texture; without a main camera the state is
    /// entered with no texture.
    static void Capture();
    /// Leaves the capture state, releases the texture and clears the global.
    static void ReleaseCapture();
    static bool capturing();
    static std::shared_ptr<engine::RenderTexture> texture();
};

class BrokenScreenEffectFunction {
public:
    static void Capture() { CameraCapture::Capture(); }
    static void FinishBroken() { CameraCapture::ReleaseCapture(); }
};

}  // namespace stalwyn
