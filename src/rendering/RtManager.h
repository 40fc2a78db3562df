#pragma once
// The shared half-screen render target of the UI-camera blur and the broken-screen effect, and
// the broken-screen request flag. The target is (screen width / 2) x (screen height / 2) in whole
// pixels, without depth, made on first request and kept until released; a screen size change
// takes effect at the next creation. Main thread only.
#include <memory>

#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::rendering {

class RtManager {
public:
    static bool NeedRenderScreenBroken();
    static void setNeedRenderScreenBroken(bool value);
    /// Makes the target on first use.
    static std::shared_ptr<engine::RenderTexture> GetCachedRt_HalfScreen();
    /// Makes the target unless one exists.
    static void CreateCachedRt_HalfScreen();
    /// Releases and forgets it; nothing when there is none.
    static void ReleaseCachedRt_HalfScreen();
    /// Whether a target is held (without making one).
    static bool HasCachedRt_HalfScreen();
};

}  // namespace stalwyn::rendering
