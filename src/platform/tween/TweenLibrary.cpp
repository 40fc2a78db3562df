#include "platform/tween/TweenLibrary.h"

#include "platform/tween/TweenManager.h"

namespace stalwyn::tween {

const engine::Library& TweenLibrary() {
    static const engine::Library library{
        .name = "tween",
        // After every update, before routines resume.
        .ticks = {{engine::FramePhase::Tweens, &TweenManager::FrameTick, "tweens"}},
    };
    return library;
}

}  // namespace stalwyn::tween
