/*
 * Builds the library record once, on the first call, tying clip registration and the playing
 * graphs' per-frame evaluation to the engine.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/GraphRegistry.h"

namespace stalwyn::engine {

const Library& AnimLibrary() {
    static const Library library{
        .name = "anim",
        .registerTypes = &AnimationClip::Register,
        .ticks = {{FramePhase::Animation, &GraphRegistry::EvaluatePlaying, "playable graphs"}},
    };
    return library;
}

}  // namespace stalwyn::engine
