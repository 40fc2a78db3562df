#pragma once
// The broken-screen effect's script functions: Capture takes a colour copy of the main camera's
// view for the effect (bound as the global texture "_CaptureColorTexture"), FinishBroken lets it go.
#include "rendering/features/Capture.h"

namespace stalwyn {

using rendering::CameraCapture;

class BrokenScreenEffectFunction {
public:
    static void Capture() { CameraCapture::Capture(); }
    static void FinishBroken() { CameraCapture::ReleaseCapture(); }
};

}  // namespace stalwyn
